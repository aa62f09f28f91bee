#pragma once
// The engine log. Messages carry one of five types; a run-time filter decides which reach
// stderr (through spdlog) and the listeners. Exceptions always pass the filter; any other
// message passes when the filter is not Exception and its type is at or below the filter,
// so the default filter (Exception) shows exceptions only and Warning shows errors,
// asserts and warnings.

#include <fmt/format.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

class Log {
 public:
  using Listener = std::function<void(LogType, const std::string&)>;

  static void Error(std::string_view message) { Write(LogType::Error, message); }
  static void Assert(std::string_view message) { Write(LogType::Assert, message); }
  static void Warning(std::string_view message) { Write(LogType::Warning, message); }
  static void Info(std::string_view message) { Write(LogType::Log, message); }
  static void Exception(std::string_view message) { Write(LogType::Exception, message); }

  // fmt-style overloads: Log::Error("Another instance of '{0}' already exists!", name).
  // Only taken with at least one argument, so a plain message is never parsed for braces.
  template <typename... Args>
    requires(sizeof...(Args) > 0)
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    WriteFormatted(LogType::Error, format, std::forward<Args>(args)...);
  }
  template <typename... Args>
    requires(sizeof...(Args) > 0)
  static void Assert(fmt::format_string<Args...> format, Args&&... args) {
    WriteFormatted(LogType::Assert, format, std::forward<Args>(args)...);
  }
  template <typename... Args>
    requires(sizeof...(Args) > 0)
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    WriteFormatted(LogType::Warning, format, std::forward<Args>(args)...);
  }
  template <typename... Args>
    requires(sizeof...(Args) > 0)
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    WriteFormatted(LogType::Log, format, std::forward<Args>(args)...);
  }
  template <typename... Args>
    requires(sizeof...(Args) > 0)
  static void Exception(fmt::format_string<Args...> format, Args&&... args) {
    WriteFormatted(LogType::Exception, format, std::forward<Args>(args)...);
  }

  static void Write(LogType type, std::string_view message);

  // A filter outside the five types is refused with a warning and the old one kept.
  static void SetFilterLogType(LogType filter);
  static LogType FilterLogType();
  static bool Passes(LogType type);

  // While disabled nothing is written and no listener is called.
  static void SetEnabled(bool enabled);
  static bool Enabled();

  // Writing to stderr can be switched off (tools that print their own output, quiet tests);
  // listeners are still called.
  static void SetConsoleOutput(bool enabled);

  // Also writes every message that passes the filter to `file`, which is rotated when it
  // would grow past `maxBytes` (the previous ones kept as "name.1.ext" up to `keptFiles`), so
  // it stays small. Returns why the file cannot be written (empty when it can); the log then
  // goes on without it. An empty path stops writing to a file.
  static std::string SetLogFile(const std::filesystem::path& file, std::size_t maxBytes = 256 * 1024,
                                std::size_t keptFiles = 2);

  // Listeners see every message that passes the filter, with its exact text. A listener may
  // add or remove listeners, and may log, from inside its call. An empty function is not
  // added and gets the id 0.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

 private:
  template <typename... Args>
  static void WriteFormatted(LogType type, fmt::format_string<Args...> format, Args&&... args) {
    if (!Passes(type)) return;  // don't pay for formatting a message nobody sees
    Write(type, fmt::format(format, std::forward<Args>(args)...));
  }
};

}  // namespace eng
