#include "game/framework/Velk.h"

#include <unordered_map>

namespace VelkGames::Systems {
namespace {

// Created on first use and kept for the whole process.
std::unordered_map<std::type_index, eng::Ref<eng::Component>>& Systems() {
  static std::unordered_map<std::type_index, eng::Ref<eng::Component>> systems;
  return systems;
}

}  // namespace

void Velk::AddEntry(std::type_index type, eng::Component* service, const std::string& fullTypeName) {
  auto& systems = Systems();
  auto it = systems.find(type);
  if (it != systems.end() && it->second)
    throw SystemAlreadyRegisteredError("A system of type '" + fullTypeName +
                                       "' is already registered; the first one stays in service.");
  systems.insert_or_assign(type, eng::Ref<eng::Component>(service));
}

eng::Component* Velk::Lookup(std::type_index type) {
  auto& systems = Systems();
  auto it = systems.find(type);
  if (it == systems.end()) return nullptr;
  if (eng::Component* live = it->second.get()) return live;
  systems.erase(it);  // its object was destroyed without the system tearing down
  return nullptr;
}

void Velk::RemoveEntry(std::type_index type) { Systems().erase(type); }

}  // namespace VelkGames::Systems
