#pragma once
// Helpers shared by the platform tests: a temporary folder per test and a log recorder.

#include "engine/platform/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace eng::testing {

using TempFolder = test_support::TempFolder;

// Records what passes the log while it lives; lets everything but nothing through to stderr.
class LogRecorder {
 public:
  explicit LogRecorder(LogType filter = LogType::Log) : oldFilter_(Log::FilterLogType()) {
    Log::SetFilterLogType(filter);
    Log::SetConsoleOutput(false);
    id_ = Log::AddListener([this](LogType type, const std::string& text) { entries_.emplace_back(type, text); });
  }
  ~LogRecorder() {
    Log::RemoveListener(id_);
    Log::SetConsoleOutput(true);
    Log::SetFilterLogType(oldFilter_);
  }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  const std::vector<std::pair<LogType, std::string>>& entries() const { return entries_; }
  // Whether a message of this type contains the fragment.
  bool Has(LogType type, const std::string& fragment) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) {
      return entry.first == type && entry.second.find(fragment) != std::string::npos;
    });
  }
  size_t Count(LogType type) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [type](const auto& entry) { return entry.first == type; }));
  }

 private:
  LogType oldFilter_;
  int id_ = 0;
  std::vector<std::pair<LogType, std::string>> entries_;
};

}  // namespace eng::testing
