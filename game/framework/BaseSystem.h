#pragma once
// The base of every system: a component that registers with the host, records its defaults
// in the save store, loads its saved members and initializes, in that order, when it is
// first woken or first asked for; and that unregisters, de-initializes and saves when it is
// destroyed while the host lives.
//
//   class StarSystem final : public BaseSystem<StarSystem> {
//     void SetDefaults() override { starCount = 0; }
//     void DeclareSaved(Save::SavedMembers& saved) override {
//       saved.SavedAs("Velk.StarSystem.StarCount", starCount);
//     }
//     std::int32_t starCount = 0;
//   };
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/platform/Log.h"
#include "game/framework/ISavable.h"
#include "game/framework/ISystem.h"
#include "game/framework/Velk.h"

namespace VelkGames::Systems {

namespace Save {
class SaveSystem;
}

namespace detail {
// Names the store through the system's type so this header needs only its declaration
// (the store is itself a system); it is complete wherever a system is instantiated.
template <class System>
struct StoreOf {
  using type = Save::SaveSystem;
};
}  // namespace detail

template <class T>
class BaseSystem : public eng::Component, public ISystem, public ISavable {
 public:
  // The start-up sequence; later calls do nothing. A second system of a type that already
  // has one is refused: it throws SystemAlreadyRegisteredError, and the refused component
  // stays inert for good (not initialized, disabled, so it never starts, updates or saves).
  void Init();
  bool isInitialized() const { return isInitialized_; }
  bool isRefused() const { return refused_; }

  void Load() final;
  void Save() final;

  void Initialize() override {}
  void DeInitialize() override {}
  void PostLoad() override {}
  void PreSave() override {}
  void DeclareSaved(Save::SavedMembers& /*saved*/) override {}

 protected:
  // Gives the saved members their default values, before the store sees them.
  virtual void SetDefaults() {}

  void Awake() final;
  void OnDestroy() final;

 private:
  using Store = typename detail::StoreOf<T>::type;

  T* self() { return static_cast<T*>(this); }

  bool isInitialized_ = false;
  bool registered_ = false;  // this component is the one the host knows for T
  bool refused_ = false;     // another component of T was registered first
};

template <class T>
void BaseSystem<T>::Init() {
  if (isInitialized_ || refused_) return;
  isInitialized_ = true;
  // First of all, so that every later step (the store's own start-up included) finds this
  // system through the host. Throws, and so stops here, when T already has a live system.
  try {
    Velk::AddSystem<T>(self());
  } catch (const SystemAlreadyRegisteredError&) {
    // Its members were never loaded: left running, it would write them over the stored
    // ones at the next pause, or run its Start beside the real one.
    isInitialized_ = false;
    refused_ = true;
    setEnabled(false);
    throw;
  }
  registered_ = true;
  SetDefaults();
  if (Store* store = Velk::GetSystem<Store>()) store->SaveDefaults(self());
  Load();
  Initialize();
}

template <class T>
void BaseSystem<T>::Load() {
  if (Store* store = Velk::GetSystem<Store>()) store->Load(self());
}

template <class T>
void BaseSystem<T>::Save() {
  if (Store* store = Velk::GetSystem<Store>()) store->Save(self());
}

template <class T>
void BaseSystem<T>::Awake() {
  try {
    Init();
  } catch (const SystemAlreadyRegisteredError& error) {
    // Woken by the engine, nobody above can take the error: it is logged as the uncaught
    // exception it is, and this component stays out of service.
    eng::Log::Exception(error.what());
  }
}

template <class T>
void BaseSystem<T>::OnDestroy() {
  // A component that never got registered has nothing to take back, and its members were
  // never loaded, so they must not overwrite the stored ones.
  if (!registered_) return;
  if (!Utilities::SingletonComponent<Velk>::HasInstance()) return;
  Velk::RemoveService<T>(this);
  DeInitialize();
  // Only a store that is still in service takes the members: asking the host here could
  // make a new store while the scenes are being torn down.
  if (Store* store = Velk::FindRegistered<Store>()) store->Save(self());
}

}  // namespace VelkGames::Systems

#include "game/save/SaveSystem.h"
