#pragma once
#include <string>
#include <string_view>

namespace VelkGames::Utility::Extentions {

class StringExtentions {
 public:
  StringExtentions() = delete;

  // "VelkGames.Systems.Save.SaveSystem" gives "SaveSystem"; a name without a '.' comes back whole.
  static std::string GetLastType(std::string_view fullTypeName) {
    const std::size_t dot = fullTypeName.rfind('.');
    return std::string(dot == std::string_view::npos ? fullTypeName : fullTypeName.substr(dot + 1));
  }
};

}  // namespace VelkGames::Utility::Extentions
