#pragma once
#include <string>

namespace VelkGames::Utility::Extentions {

class DoubleExtentions {
 public:
  DoubleExtentions() = delete;

  // A balance as a short text: below 1000 the whole number with group separators ("999",
  // "-1,250"); from 1000 up the value in its power of 1000 with two decimals cut to four
  // characters and that power's suffix ("1.00k", "12.3k", "123k", "1.50m"). Not-a-number and
  // the infinities come back as "NaN", "Infinity" and "-Infinity".
  static std::string AbbrivateNum(double num);

  // The whole number nearest to `num` (halves away from zero) with a ',' between groups of
  // three digits, like the "N0" format of the invariant culture.
  static std::string FormatN0(double num);
  // The same without separators ("#"): an empty text for 0.
  static std::string FormatWhole(double num);
};

}  // namespace VelkGames::Utility::Extentions
