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

}  // namespace VelkGames
