#include "engine/platform/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/platform/Files.h"

namespace eng {
namespace {

struct ListenerEntry {
  int id;
  Log::Listener listener;
};

struct LogState {
  std::atomic<int> filter{static_cast<int>(LogType::Exception)};
  std::atomic<bool> enabled{true};
  std::atomic<bool> console{true};
  std::mutex listenersMutex;
  std::vector<std::shared_ptr<ListenerEntry>> listeners;
  int nextListenerId = 1;
  std::mutex fileMutex;
  std::shared_ptr<spdlog::logger> fileLogger;  // none until a log file is set
};

// The log outlives every other static: objects destroyed at exit may still log. So its
// state and logger are made once and never destroyed (still reachable, not a leak).
LogState& LogSettings() {
  static auto* state = new LogState;
  return *state;
}

spdlog::logger& ConsoleLogger() {
  // Not registered with spdlog's global registry, so it cannot collide with a logger a
  // program sets up for itself.
  static auto* logger = [] {
    auto* made = new spdlog::logger("eng", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    made->set_pattern("[%H:%M:%S.%e] %^%v%$");
    made->set_level(spdlog::level::trace);  // the filter is ours; spdlog writes what it is given
    return made;
  }();
  return *logger;
}

std::shared_ptr<spdlog::logger> FileLogger() {
  auto& state = LogSettings();
  std::lock_guard lock(state.fileMutex);
  return state.fileLogger;
}

spdlog::level::level_enum SpdlogLevel(LogType type) {
  switch (type) {
    case LogType::Error: return spdlog::level::err;
    case LogType::Assert: return spdlog::level::err;
    case LogType::Warning: return spdlog::level::warn;
    case LogType::Log: return spdlog::level::info;
    case LogType::Exception: return spdlog::level::critical;
  }
  return spdlog::level::err;
}

bool IsKnownType(LogType type) {
  const int value = static_cast<int>(type);
  return value >= static_cast<int>(LogType::Error) && value <= static_cast<int>(LogType::Exception);
}

bool StillRegistered(int id) {
  auto& state = LogSettings();
  std::lock_guard lock(state.listenersMutex);
  return std::any_of(state.listeners.begin(), state.listeners.end(),
                     [id](const auto& entry) { return entry->id == id; });
}

void NotifyListeners(LogType type, const std::string& text) {
  std::vector<std::shared_ptr<ListenerEntry>> snapshot;
  {
    auto& state = LogSettings();
    std::lock_guard lock(state.listenersMutex);
    snapshot = state.listeners;
  }
  // Called outside the lock so a listener may log or change the listener list; one removed
  // by an earlier listener of this same message is skipped.
  for (const auto& entry : snapshot) {
    if (StillRegistered(entry->id)) entry->listener(type, text);
  }
}

}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error: return "error";
    case LogType::Assert: return "assert";
    case LogType::Warning: return "warning";
    case LogType::Log: return "log";
    case LogType::Exception: return "exception";
  }
  return "unknown";
}

bool Log::Passes(LogType type) {
  auto& state = LogSettings();
  if (!state.enabled.load()) return false;
  if (type == LogType::Exception) return true;
  const auto filter = static_cast<LogType>(state.filter.load());
  return filter != LogType::Exception && static_cast<int>(type) <= static_cast<int>(filter);
}

void Log::Write(LogType type, std::string_view message) {
  if (!Passes(type)) return;
  const std::string text(message);
  if (LogSettings().console.load()) ConsoleLogger().log(SpdlogLevel(type), "[{}] {}", LogTypeName(type), text);
  if (auto file = FileLogger()) {
    file->log(SpdlogLevel(type), "[{}] {}", LogTypeName(type), text);
    // Warnings and errors are rare and are what a bug report needs: on disk at once, so a
    // crash right after one still leaves it in the file.
    file->flush();
  }
  NotifyListeners(type, text);
}

void Log::SetFilterLogType(LogType filter) {
  if (!IsKnownType(filter)) {
    Warning("Log filter {0} is not a log type (0 to 4); keeping {1}.", static_cast<int>(filter),
            LogTypeName(FilterLogType()));
    return;
  }
  LogSettings().filter.store(static_cast<int>(filter));
}

LogType Log::FilterLogType() { return static_cast<LogType>(LogSettings().filter.load()); }

std::string Log::SetLogFile(const std::filesystem::path& file, std::size_t maxBytes, std::size_t keptFiles) {
  std::shared_ptr<spdlog::logger> made;
  if (!file.empty()) {
    if (std::string problem = files::NotAPlainFileProblem(file); !problem.empty()) {
      auto& state = LogSettings();
      std::lock_guard lock(state.fileMutex);
      state.fileLogger.reset();
      return problem;
    }
    try {
      auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), maxBytes, keptFiles);
      made = std::make_shared<spdlog::logger>("eng-file", std::move(sink));
      made->set_pattern("[%Y-%m-%d %H:%M:%S.%e] %v");
      made->set_level(spdlog::level::trace);
    } catch (const spdlog::spdlog_ex& error) {
      auto& state = LogSettings();
      std::lock_guard lock(state.fileMutex);
      state.fileLogger.reset();
      return error.what();
    }
  }
  auto& state = LogSettings();
  std::lock_guard lock(state.fileMutex);
  state.fileLogger = std::move(made);
  return {};
}

void Log::SetEnabled(bool enabled) { LogSettings().enabled.store(enabled); }
bool Log::Enabled() { return LogSettings().enabled.load(); }
void Log::SetConsoleOutput(bool enabled) { LogSettings().console.store(enabled); }

int Log::AddListener(Listener listener) {
  if (!listener) return 0;  // 0 is never a listener id, so removing it is harmless
  auto& state = LogSettings();
  std::lock_guard lock(state.listenersMutex);
  const int id = state.nextListenerId++;
  state.listeners.push_back(std::make_shared<ListenerEntry>(ListenerEntry{id, std::move(listener)}));
  return id;
}

void Log::RemoveListener(int id) {
  auto& state = LogSettings();
  std::lock_guard lock(state.listenersMutex);
  std::erase_if(state.listeners, [id](const auto& entry) { return entry->id == id; });
}

}  // namespace eng
