#pragma once
#include <string>
#include <vector>

namespace VelkGames::Utility::Extentions {

class ExtentionHelpers {
 public:
  ExtentionHelpers() = delete;

  // The suffixes of abbreviated numbers, one per power of 1000 from 1000¹: "k", "m", "b",
  // "t", "q", then "aa", "ab", … "zz" (681 in all). Built once, on first use.
  static const std::vector<std::string>& CURRENCY_ABBREVATIONS();
};

}  // namespace VelkGames::Utility::Extentions
