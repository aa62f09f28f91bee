#pragma once
// The local analytics record: every event appended as one JSON line,
//   {"time":"2026-12-25T05:13:01.250Z","event":"level_completed","level":7,"fields":{...}}
// flushed at once so a crash loses nothing already reported. When the file passes
// maxBytes it is moved to "<name>.1" (replacing an older one) and a new file begins.
// A file that cannot be written is warned about once and the events are dropped; the
// game goes on.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace VelkGames::Systems::Framework {

class AnalyticsLog {
 public:
  static constexpr const char* FILE_NAME = "analytics.jsonl";
  static constexpr std::uintmax_t DEFAULT_MAX_BYTES = 4u * 1024u * 1024u;

  explicit AnalyticsLog(std::filesystem::path file, std::uintmax_t maxBytes = DEFAULT_MAX_BYTES);

  void Append(const std::string& event, int level, const nlohmann::json& fields = nlohmann::json::object());

  const std::filesystem::path& file() const { return file_; }
  std::filesystem::path RotatedFile() const;

 private:
  bool Open();
  void RotateIfFull();

  std::filesystem::path file_;
  std::uintmax_t maxBytes_;
  std::ofstream out_;
  bool warned_ = false;
};

}  // namespace VelkGames::Systems::Framework
