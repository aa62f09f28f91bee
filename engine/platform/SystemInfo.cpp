#include "engine/platform/SystemInfo.h"

#include <algorithm>
#include <thread>

namespace eng {
namespace {

int processorCountOverride = 0;

}  // namespace

int SystemInfo::processorCount() {
  if (processorCountOverride > 0) return processorCountOverride;
  // hardware_concurrency() is 0 when the count is unknown; a running device has at least one.
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void SystemInfo::SetProcessorCountForTests(int count) { processorCountOverride = std::max(0, count); }

}  // namespace eng
