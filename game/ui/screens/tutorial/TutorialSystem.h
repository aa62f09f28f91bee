#pragma once
// Finds or spawns hand tutorials by class. A tutorial is spawned from the object pool into
// the safe area of the static main canvas, above what is already there; a hidden one is
// never reused directly, the pool hands back a put-away instance or builds a new one.
//
//   auto* swipe = Velk::GetSystem<TutorialSystem>()->ForceGet<SwipeHandTutorial>();
//   Windows::IWindowExtentions::Show(swipe);
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/BaseSystem.h"
#include "game/save/SavedMembers.h"
#include "game/ui/screens/tutorial/HandTutorials.h"
#include "game/ui/windows/WindowTemplate.h"

namespace VelkGames::Systems::Tutorial {

class TutorialSystem final : public BaseSystem<TutorialSystem> {
 public:
  static constexpr const char* MISSING_TEMPLATE_MESSAGE =
      "Tutorial prefab can not be found on handTutorialPrefabs List. Please add prefab to list on TutorialService!";
  static constexpr const char* NO_SAFE_AREA_MESSAGE =
      "Tutorial can not be shown: there is no static main canvas with a safe area to hold it";

  // Set before the system starts; the pool tells templates apart by their address, so the
  // list is not changed once tutorials are spawned from it.
  std::vector<Windows::WindowTemplate> handTutorialPrefabs;
  const std::vector<Windows::WindowTemplate>& HandTutorialPrefabs() const { return handTutorialPrefabs; }

  // The player's switch for the hints beyond the first level's swipe hand: the guided tap
  // hand on the teaching levels and the bubbles at taps that move nothing. Saved.
  static constexpr const char* HINTS_ENABLED_KEY = "Velk.Tutorial.HintsEnabled";
  bool hintsEnabled = true;
  bool HintsEnabled() const { return hintsEnabled; }
  // Flips the switch; returns the new value.
  bool ToggleHints() { return hintsEnabled = !hintsEnabled; }

  void Initialize() override;
  void SetDefaults() override { hintsEnabled = true; }
  void DeclareSaved(Save::SavedMembers& saved) override { saved.SavedAs(HINTS_ENABLED_KEY, hintsEnabled); }

  // A visible tutorial of class T, or a fresh one spawned from `tutorialTemplate` (or the
  // first template of T). Without a template: the error, and the last known tutorial of T,
  // hidden or none.
  template <class T>
  T* ForceGet(const Windows::WindowTemplate* tutorialTemplate = nullptr);
  template <class T>
  void Hide(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
    if (T* tutorial = ForceGet<T>()) tutorial->Disappear(delay, duration, false);
  }

  // The tutorials the system knows that still exist, in the order it met them.
  std::vector<IHandTutorial*> HandTutorials() const;

 private:
  struct Known {
    eng::Ref<eng::Component> component;
    IHandTutorial* tutorial;
  };

  template <class T>
  T* LastKnown() const;
  IHandTutorial* Spawn(const Windows::WindowTemplate& tutorialTemplate);
  void Remember(IHandTutorial* tutorial);
  eng::RectTransform* SafeArea();

  eng::Ref<eng::RectTransform> _safeAreaRectTransform;
  std::vector<Known> _handTutorials;
};

template <class T>
T* TutorialSystem::LastKnown() const {
  for (auto it = _handTutorials.rbegin(); it != _handTutorials.rend(); ++it)
    if (it->component)
      if (auto* typed = dynamic_cast<T*>(it->tutorial)) return typed;
  return nullptr;
}

template <class T>
T* TutorialSystem::ForceGet(const Windows::WindowTemplate* tutorialTemplate) {
  T* last = LastKnown<T>();
  if (last && last->IsVisible()) return last;
  if (!tutorialTemplate)
    for (const Windows::WindowTemplate& candidate : handTutorialPrefabs)
      if (candidate.Makes<T>()) {
        tutorialTemplate = &candidate;
        break;
      }
  if (!tutorialTemplate) {
    eng::Log::Error(MISSING_TEMPLATE_MESSAGE);
    return last;
  }
  return dynamic_cast<T*>(Spawn(*tutorialTemplate));
}

}  // namespace VelkGames::Systems::Tutorial
