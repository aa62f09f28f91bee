#pragma once
// The graphics quality levels the renderer offers, by name, and the one in use.

#include <string>
#include <vector>

namespace eng {

class QualitySettings {
 public:
  static const std::vector<std::string>& names();  // {"Low", "Medium", "High"}
  static int GetQualityLevel();                     // starts at the highest level
  // A level outside names() is refused with a warning and the current one kept.
  static void SetQualityLevel(int index);
};

}  // namespace eng
