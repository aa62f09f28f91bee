#pragma once
// Classes are named at run time the way the game's data and logs name them: by their full
// dotted name, "VelkGames.Systems.Save.SaveSystem". The name follows the C++ namespaces, so
// a class is named right by living in the right namespace.
#include <string>
#include <string_view>
#include <typeinfo>

namespace VelkGames {

// "VelkGames::Systems::Save::SaveSystem" becomes "VelkGames.Systems.Save.SaveSystem".
std::string DottedTypeName(const std::type_info& type);

template <class T>
const std::string& FullTypeName() {
  static const std::string name = DottedTypeName(typeid(T));
  return name;
}

// The text after the last '.' of a full type name, or the whole text when it has no '.'.
// (StringExtentions.GetLastType does the same for game code; the host keeps its own copy so
// the framework stands on nothing above it.)
std::string_view LastTypeSegment(std::string_view fullTypeName);

}  // namespace VelkGames
