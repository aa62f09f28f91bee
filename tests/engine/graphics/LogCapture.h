/*
 * Subscribes to the log when built and unsubscribes when destroyed; the listener holds this, so
 * the object must stay at its address for as long as it lives.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/platform/Log.h"

// Collects the errors logged while it lives.
class LogCapture {
 public:
  LogCapture() {
    eng::Log::SetFilterLogType(eng::LogType::Log);
    eng::Log::SetConsoleOutput(false);
    id_ = eng::Log::AddListener([this](eng::LogType type, const std::string& text) {
      if (type == eng::LogType::Error) errors.push_back(text);
    });
  }
  ~LogCapture() {
    eng::Log::RemoveListener(id_);
    eng::Log::SetConsoleOutput(true);
  }
  std::vector<std::string> errors;

 private:
  int id_ = 0;
};
