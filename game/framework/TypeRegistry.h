#pragma once
// Classes that are saved by name (the game-state history keeps the classes of the states it
// visited) are found again through this registry: full type name -> type tag. A class is
// registered by the code that will look it up, before it does.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "game/framework/TypeName.h"

namespace VelkGames {

struct TypeTag {
  std::string fullName;
  std::type_index type;

  template <class T>
  bool Is() const { return type == std::type_index(typeid(T)); }
};

class TypeRegistry {
 public:
  // Registering again returns the same tag.
  template <class T>
  static const TypeTag& Register() {
    return Add(FullTypeName<T>(), std::type_index(typeid(T)));
  }
  // Null when no registered class has this name.
  static const TypeTag* Find(std::string_view fullName);

 private:
  static const TypeTag& Add(const std::string& fullName, std::type_index type);
};

}  // namespace VelkGames
