#pragma once
// The registry of live windows: finds a window by its class, creates one from a template
// when there is none yet, and shows or hides it. A window of class T is a T or of a class
// derived from it; when several are registered the last registered one is meant.
#include <optional>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/platform/Log.h"
#include "game/framework/BaseSystem.h"
#include "game/ui/windows/BaseWindow.h"
#include "game/ui/windows/WindowTemplate.h"

namespace VelkGames::Systems::Windows {

class WindowSystem final : public BaseSystem<WindowSystem> {
 public:
  static constexpr int PLANE_DISTANCE = 100;
  static constexpr const char* MISSING_TEMPLATE_MESSAGE =
      "Window prefab can not be found on popupPrefabs List. Please add prefab to list on WindowService!";

  // Window templates, created on demand.
  std::vector<WindowTemplate> windowPrefabs;

  // Replaces the registry with every active window in the loaded scenes.
  void Initialize() override;

  void Add(IWindow* window);
  void Remove(IWindow* window);
  // The live registered windows, in registration order.
  std::vector<IWindow*> Windows() const;

  template <class T>
  T* Get() const;
  // Builds a window from `windowTemplate`, or from the first template that makes a T. The
  // new window registers itself when it starts, not here.
  template <class T>
  T* Create(const WindowTemplate* windowTemplate = nullptr);
  template <class T>
  T* ForceGet(const WindowTemplate* windowTemplate = nullptr) {
    if (T* found = Get<T>()) return found;
    return Create<T>(windowTemplate);
  }
  // Never creates a window.
  template <class T>
  void Show(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
    if (T* window = Get<T>()) window->Appear(delay, duration);
  }
  template <class T>
  void Hide(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
    if (T* window = Get<T>()) window->Disappear(delay, duration, false);
  }
  template <class T>
  bool IsVisible() const {
    T* window = Get<T>();
    return window && window->IsVisible();
  }

 private:
  struct Registered {
    eng::Ref<eng::Component> component;
    IWindow* window;
  };

  // The new window's root, placed above the earlier windows and given its canvas camera.
  IWindow* Build(const WindowTemplate& windowTemplate);

  std::vector<Registered> windows;
};

template <class T>
T* WindowSystem::Get() const {
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (!it->component) continue;
    if (T* window = dynamic_cast<T*>(it->window)) return window;
  }
  return nullptr;
}

template <class T>
T* WindowSystem::Create(const WindowTemplate* windowTemplate) {
  if (!windowTemplate) {
    for (const WindowTemplate& candidate : windowPrefabs) {
      if (candidate.Makes<T>()) {
        windowTemplate = &candidate;
        break;
      }
    }
  }
  if (!windowTemplate) {
    eng::Log::Error(MISSING_TEMPLATE_MESSAGE);
    return nullptr;
  }
  return dynamic_cast<T*>(Build(*windowTemplate));
}

}  // namespace VelkGames::Systems::Windows
