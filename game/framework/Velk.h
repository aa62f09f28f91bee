#pragma once
// The host: one live system per system type, found or created on first use.
//
//   _levelSystem = Velk::GetSystem<LevelSystem>();
//
// The map is keyed by the concrete system class (the T of BaseSystem<T>). It holds weak
// handles, so a system whose object is gone reads as absent and is found or made anew.
#include <stdexcept>
#include <string>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "game/framework/SingletonComponent.h"
#include "game/app/helpers/StringExtentions.h"
#include "game/framework/TypeName.h"

namespace VelkGames::Systems {

// A second live system of a type that already has one.
class SystemAlreadyRegisteredError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class Velk final : public Utilities::SingletonComponent<Velk> {
 public:
  // Throws SystemAlreadyRegisteredError when T already has a live system; that one stays.
  template <class T>
  static void AddSystem(T* service) {
    AddEntry(typeid(T), service, FullTypeName<T>());
  }

  // The live system of type T: registered, else the first active one in the loaded scenes,
  // else a new one on an object of its own named after T, started at once.
  template <class T>
  static T* GetSystem();

  // The registered system of type T, or null; never searches or creates.
  template <class T>
  static T* FindRegistered() {
    return static_cast<T*>(Lookup(typeid(T)));
  }

  // Removal is by type: the argument is not consulted.
  template <class T>
  static void RemoveService(const eng::Object* /*service*/) {
    RemoveEntry(typeid(T));
  }

 private:
  static void AddEntry(std::type_index type, eng::Component* service, const std::string& fullTypeName);
  static eng::Component* Lookup(std::type_index type);
  static void RemoveEntry(std::type_index type);
};

template <class T>
T* Velk::GetSystem() {
  if (T* registered = FindRegistered<T>()) return registered;
  T* system = eng::FindObjectOfType<T>();
  if (!system) {
    // Adding the component wakes it, and its wake starts and registers it. The object
    // belongs to the active scene like any other new object.
    eng::GameObject* object = eng::GameObject::Create(Utility::Extentions::StringExtentions::GetLastType(FullTypeName<T>()));
    system = object->AddComponent<T>();
  }
  system->Init();
  return FindRegistered<T>();
}

}  // namespace VelkGames::Systems
