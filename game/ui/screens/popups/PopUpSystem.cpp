/*
 * Places pop-ups in the static main canvas and finds them again through the window registry
 * instead of keeping a list of its own. Create in the header picks a template and hands it to
 * Build, while Get filters what popUps returns and so serves Show, Hide and IsVisible.
 */
#include "game/ui/screens/popups/PopUpSystem.h"

#include "engine/core/GameObject.h"
#include "game/ui/screens/windows/StaticMainCanvas.h"
#include "game/ui/windows/WindowSystem.h"

namespace VelkGames::Systems::PopUp {

using Windows::WindowSystem;
using Windows::MainUIWindows::StaticMainCanvas;

eng::RectTransform* PopUpSystem::safeAreaRectTransform() const {
  auto* windows = Velk::GetSystem<WindowSystem>();
  StaticMainCanvas* canvas = windows ? windows->ForceGet<StaticMainCanvas>() : nullptr;
  return canvas ? canvas->SafeAreaRectTransform() : nullptr;
}

std::vector<IPopUp*> PopUpSystem::popUps() const {
  std::vector<IPopUp*> found;
  // Without a window system the list is simply empty.
  if (auto* windows = Velk::FindRegistered<WindowSystem>())
    for (Windows::IWindow* window : windows->Windows())
      if (auto* popUp = dynamic_cast<IPopUp*>(window)) found.push_back(popUp);
  return found;
}

IPopUp* PopUpSystem::Build(const Windows::WindowTemplate& popUpTemplate) {
  eng::RectTransform* safeArea = safeAreaRectTransform();
  if (!safeArea) {
    eng::Log::Error(NO_SAFE_AREA_MESSAGE);
    return nullptr;
  }
  eng::GameObject* root = eng::Instantiate(popUpTemplate.prefab(), safeArea->transform(), false);
  if (!root) return nullptr;
  auto* popUp = root->GetComponent<IPopUp>();
  root->transform().SetAsLastSibling();
  return popUp;
}

void PopUpSystem::HideAll(std::optional<float> delay, std::optional<float> duration) {
  // popUps returns a vector of its own, so a window leaving the registry during Disappear does not
  // upset this loop.
  for (IPopUp* popUp : popUps()) popUp->Disappear(delay, duration, false);
}

}  // namespace VelkGames::Systems::PopUp
