/*
 * Appends analytics events to a file, one JSON object per line. Each append first moves a full
 * file aside, then opens the file if needed, then writes and flushes. When the file cannot be
 * opened the event is dropped, and only the first such failure is logged.
 */
#include "game/publishing/AnalyticsLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <utility>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace VelkGames::Systems::Framework {

namespace {

std::string UtcTimestamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // The part within the second: 1700000000123 ms since the epoch leaves 123.
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  // Room for seven fields at their widest, so no calendar value can cut the stamp short.
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  return text;
}

}  // namespace

AnalyticsLog::AnalyticsLog(std::filesystem::path file, std::uintmax_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes) {}

std::filesystem::path AnalyticsLog::RotatedFile() const {
  std::filesystem::path rotated = file_;
  rotated += ".1";
  return rotated;
}

bool AnalyticsLog::Open() {
  if (out_.is_open()) return true;
  std::error_code ignored;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);
  if (eng::files::NotAPlainFileProblem(file_).empty()) out_.open(file_, std::ios::app | std::ios::binary);
  if (!out_.is_open() && !warned_) {
    warned_ = true;
    eng::Log::Warning("Analytics: cannot write " + file_.string() + "; events are not recorded");
  }
  return out_.is_open();
}

void AnalyticsLog::RotateIfFull() {
  std::error_code error;
  const auto size = std::filesystem::file_size(file_, error);
  // A file that does not exist yet gives an error and needs no rotation. The limit is tested
  // before writing, so with a limit of 1000 a 999-byte file still takes one more line, however
  // long.
  if (error || size < maxBytes_) return;
  // Closed first so that Open starts a new file under the old name; if the rename fails, Open goes
  // on appending to the old one.
  out_.close();
  std::filesystem::rename(file_, RotatedFile(), error);
  if (error) eng::Log::Warning("Analytics: cannot rotate " + file_.string() + ": " + error.message());
}

void AnalyticsLog::Append(const std::string& event, int level, const nlohmann::json& fields) {
  RotateIfFull();
  if (!Open()) return;
  nlohmann::json line = {{"time", UtcTimestamp()}, {"event", event}, {"level", level}, {"fields", fields}};
  out_ << line.dump() << '\n';
  // Flushed so that the next file_size counts this line.
  out_.flush();
}

}  // namespace VelkGames::Systems::Framework
