/*
 * Builds the suffix table on the first call and returns that same vector afterwards. Position n −
 * 1 holds the suffix of 1000^n, so reordering entries changes how amounts read: index 1, "m",
 * marks a million.
 */
#include "game/app/helpers/ExtentionHelpers.h"

namespace VelkGames::Utility::Extentions {
namespace {

std::vector<std::string> BuildAbbreviations() {
  std::vector<std::string> suffixes = {"k", "m", "b", "t", "q"};
  suffixes.reserve(suffixes.size() + 26 * 26);
  for (char first = 'a'; first <= 'z'; ++first) {
    for (char second = 'a'; second <= 'z'; ++second) suffixes.push_back({first, second});
  }
  return suffixes;
}

}  // namespace

const std::vector<std::string>& ExtentionHelpers::CURRENCY_ABBREVATIONS() {
  static const std::vector<std::string> suffixes = BuildAbbreviations();
  return suffixes;
}

}  // namespace VelkGames::Utility::Extentions
