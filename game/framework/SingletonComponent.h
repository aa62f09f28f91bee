#pragma once
// A component of which one instance serves the whole application. Its state is static, one
// set per closed type: the instance, whether its Initialize hook has run, and whether the
// application is shutting down (set for good once the instance is destroyed or the
// application quits, so late callers get none instead of a half-dead object).
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/app/helpers/StringExtentions.h"
#include "game/framework/TypeName.h"

namespace VelkGames::Utilities {

template <class T>
class SingletonComponent : public eng::Component {
 public:
  static bool IsInitialized() { return shared().isInitialized; }
  static bool HasInstance() { return shared().instance && !shared().isShuttingDown; }
  // The instance, found or created on first use; none (with a warning) once shutting down.
  static T* Instance();
  // Takes the first active T in the loaded scenes, or makes one on an object of its own
  // that survives scene changes.
  static void CreateInstance();

 protected:
  virtual void Initialize() {}
  virtual void DeInitialize() {}

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  struct Shared {
    bool isInitialized = false;
    bool isShuttingDown = false;
    // Recursive: an Initialize hook run under the lock may itself ask for the instance.
    std::recursive_mutex lockObject;
    eng::Ref<T> instance;
  };
  static Shared& shared() {
    static Shared state;
    return state;
  }
  static void InitializeOnce();
};

template <class T>
void SingletonComponent<T>::InitializeOnce() {
  Shared& s = shared();
  if (s.isInitialized || !s.instance) return;
  s.isInitialized = true;
  static_cast<SingletonComponent*>(s.instance.get())->Initialize();
}

template <class T>
T* SingletonComponent<T>::Instance() {
  Shared& s = shared();
  if (s.isShuttingDown) {
    eng::Log::Warning("Singleton Instance '{0}' already destroyed. Returning null.", FullTypeName<T>());
    return nullptr;
  }
  std::lock_guard lock(s.lockObject);
  if (!s.instance) CreateInstance();
  else InitializeOnce();
  return s.instance.get();
}

template <class T>
void SingletonComponent<T>::CreateInstance() {
  Shared& s = shared();
  s.instance = eng::FindObjectOfType<T>();
  if (!s.instance) {
    eng::GameObject* object = eng::GameObject::Create(Utility::Extentions::StringExtentions::GetLastType(FullTypeName<T>()));
    T* made = object->AddComponent<T>();
    s.instance = made;
    eng::DontDestroyOnLoad(object);
  }
  InitializeOnce();
}

template <class T>
void SingletonComponent<T>::Awake() {
  Shared& s = shared();
  T* self = static_cast<T*>(this);
  if (!s.instance) {
    s.instance = self;
  } else if (s.instance.get() != self) {
    eng::Log::Error("Another instance of '{0}' already exists! Destroying self...", FullTypeName<T>());
    // Switched off at once, freed at the end of the frame: the engine is still inside this
    // component's wake, so freeing it now would pull the object out from under that call.
    setEnabled(false);
    eng::Destroy(this);
    return;
  }
  InitializeOnce();
}

template <class T>
void SingletonComponent<T>::OnDestroy() {
  Shared& s = shared();
  if (s.instance.get() != static_cast<T*>(this)) return;  // a removed duplicate changes nothing
  s.isShuttingDown = true;
  s.isInitialized = false;
  DeInitialize();
}

template <class T>
void SingletonComponent<T>::OnApplicationQuit() {
  Shared& s = shared();
  s.isShuttingDown = true;
  s.isInitialized = false;
}

}  // namespace VelkGames::Utilities
