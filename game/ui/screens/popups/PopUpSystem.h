#pragma once
// Creates, finds, shows and hides pop-ups by class. A pop-up is made from its template
// inside the static main canvas's safe area, above the pop-ups already there; like every
// window it joins the window system's registry when it starts. Show creates the pop-up
// when there is none (unlike the window system's).
#include <optional>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/BaseSystem.h"
#include "game/ui/screens/popups/BasePopUp.h"
#include "game/ui/windows/WindowTemplate.h"

namespace VelkGames::Systems::PopUp {

class PopUpSystem final : public BaseSystem<PopUpSystem> {
 public:
  static constexpr const char* MISSING_TEMPLATE_MESSAGE =
      "Popup prefab can not be found on popupPrefabs List. Please add prefab to list on PopupService!";
  static constexpr const char* NO_SAFE_AREA_MESSAGE =
      "Popup can not be created: there is no static main canvas with a safe area to hold it";

  std::vector<Windows::WindowTemplate> popupPrefabs;

  // The safe area of the static main canvas, looked up on every use; null without one.
  eng::RectTransform* safeAreaRectTransform() const;
  // Every pop-up in the window registry, in registry order.
  std::vector<IPopUp*> popUps() const;

  template <class T>
  T* Create(const Windows::WindowTemplate* popUpTemplate = nullptr);
  template <class T>
  T* Get() const {
    T* found = nullptr;
    for (IPopUp* popUp : popUps())
      if (auto* typed = dynamic_cast<T*>(popUp)) found = typed;
    return found;
  }
  template <class T>
  T* ForceGet(const Windows::WindowTemplate* popUpTemplate = nullptr) {
    if (T* found = Get<T>()) return found;
    return Create<T>(popUpTemplate);
  }
  template <class T>
  void Show(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
    if (T* popUp = ForceGet<T>()) popUp->Appear(delay, duration);
  }
  template <class T>
  void Hide(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
    if (T* popUp = Get<T>()) popUp->Disappear(delay, duration, false);
  }
  template <class T>
  bool IsVisible() const {
    T* popUp = Get<T>();
    return popUp && popUp->IsVisible();
  }
  void HideAll(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt);

 private:
  IPopUp* Build(const Windows::WindowTemplate& popUpTemplate);
};

template <class T>
T* PopUpSystem::Create(const Windows::WindowTemplate* popUpTemplate) {
  if (!popUpTemplate)
    for (const Windows::WindowTemplate& candidate : popupPrefabs)
      if (candidate.Makes<T>()) {
        popUpTemplate = &candidate;
        break;
      }
  if (!popUpTemplate) {
    eng::Log::Error(MISSING_TEMPLATE_MESSAGE);
    return nullptr;
  }
  return dynamic_cast<T*>(Build(*popUpTemplate));
}

}  // namespace VelkGames::Systems::PopUp
