/*
 * Keeps the list of windows and builds new ones from templates. Windows enter it through the scan
 * in Initialize or through Add when they start, and leave through Remove when they are destroyed.
 * Each entry pairs a weak component reference, which tells whether the window is alive, with the
 * raw pointer used to reach it, so the reference is tested before the pointer is used.
 */
#include "game/ui/windows/WindowSystem.h"

#include <algorithm>

#include "engine/core/Find.h"
#include "game/feedback/CameraSystem.h"

namespace VelkGames::Systems::Windows {

void WindowSystem::Initialize() {
  BaseSystem::Initialize();
  windows.clear();
  for (BaseWindow* window : eng::FindObjectsOfType<BaseWindow>()) windows.push_back({window, window});
}

void WindowSystem::Add(IWindow* window) {
  if (!window) return;
  const bool known = std::any_of(windows.begin(), windows.end(),
                                 [&](const Registered& r) { return r.component && r.window == window; });
  if (known) return;
  auto* component = dynamic_cast<eng::Component*>(window);
  if (!component) return;
  // Entries of destroyed windows go too, so the list never grows with the dead.
  std::erase_if(windows, [](const Registered& r) { return !r.component; });
  windows.push_back({eng::Ref<eng::Component>(component), window});
}

void WindowSystem::Remove(IWindow* window) {
  // Matches by address alone, because the caller is being destroyed and its weak reference may
  // already read as null.
  auto it = std::find_if(windows.begin(), windows.end(), [&](const Registered& r) { return r.window == window; });
  if (it != windows.end()) windows.erase(it);
}

std::vector<IWindow*> WindowSystem::Windows() const {
  std::vector<IWindow*> live;
  for (const Registered& r : windows)
    if (r.component) live.push_back(r.window);
  return live;
}

IWindow* WindowSystem::Build(const WindowTemplate& windowTemplate) {
  eng::GameObject* root = eng::Instantiate(windowTemplate.prefab());
  if (!root) return nullptr;
  IWindow* window = root->GetComponent<IWindow>();
  if (!window) return nullptr;
  // RootRect is null until the window has been initialized; the rectangle is then taken from the
  // object itself.
  if (eng::RectTransform* rect = window->RootRect()) rect->SetAsLastSibling();
  else eng::RectTransform::Of(*root).SetAsLastSibling();
  eng::Canvas* windowCanvas = window->Canvas();
  if (!windowCanvas) windowCanvas = root->GetComponent<eng::Canvas>();  // a window not yet initialized
  // Windows with another render mode keep the canvas settings of their template.
  if (windowCanvas && window->CameraRenderMode() == eng::RenderMode::ScreenSpaceCamera) {
    windowCanvas->setRenderMode(eng::RenderMode::ScreenSpaceCamera);
    windowCanvas->setWorldCamera(Velk::GetSystem<Cameras::CameraSystem>()->UICamera());
    windowCanvas->setPlaneDistance(static_cast<float>(PLANE_DISTANCE));
  }
  return window;
}

}  // namespace VelkGames::Systems::Windows
