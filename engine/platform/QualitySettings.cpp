/*
 * Keeps the quality level in use as an index into a fixed list of names. A new index is checked
 * against that list before it is stored, so the current one can be used to look up a name without
 * another check.
 */
#include "engine/platform/QualitySettings.h"

#include "engine/platform/Log.h"

namespace eng {
namespace {

int LevelCount() { return static_cast<int>(QualitySettings::names().size()); }

int currentLevel = 2;  // the highest of the three

}  // namespace

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> names{"Low", "Medium", "High"};
  return names;
}

int QualitySettings::GetQualityLevel() { return currentLevel; }

void QualitySettings::SetQualityLevel(int index) {
  if (index < 0 || index >= LevelCount()) {
    Log::Warning("Quality level {0} does not exist (0 to {1}); keeping {2}.", index, LevelCount() - 1,
                 names()[currentLevel]);
    return;
  }
  currentLevel = index;
}

}  // namespace eng
