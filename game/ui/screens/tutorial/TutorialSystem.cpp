/*
 * Keeps a list of the hand tutorials met so far and spawns new ones from the pool under the safe
 * area. Initialize collects those already among the window system's windows, and Spawn adds each
 * one it makes, both through Remember. ForceGet searches this list before it asks for a spawn.
 */
#include "game/ui/screens/tutorial/TutorialSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/pool/ObjectPool.h"
#include "game/ui/screens/windows/StaticMainCanvas.h"
#include "game/ui/windows/WindowSystem.h"

namespace VelkGames::Systems::Tutorial {

using Windows::WindowSystem;
using Windows::MainUIWindows::StaticMainCanvas;

// The safe area is looked up when the first tutorial is spawned: the interface scene that
// holds it loads after the systems start.
void TutorialSystem::Initialize() {
  if (auto* windows = Velk::GetSystem<WindowSystem>())
    for (Windows::IWindow* window : windows->Windows())
      if (auto* tutorial = dynamic_cast<IHandTutorial*>(window)) Remember(tutorial);
  BaseSystem::Initialize();
}

eng::RectTransform* TutorialSystem::SafeArea() {
  // Only a found safe area is kept, so a failed lookup is tried again at the next spawn, as is one
  // whose rectangle has since been destroyed.
  if (!_safeAreaRectTransform) {
    auto* windows = Velk::GetSystem<WindowSystem>();
    StaticMainCanvas* canvas = windows ? windows->ForceGet<StaticMainCanvas>() : nullptr;
    if (eng::RectTransform* safeArea = canvas ? canvas->SafeAreaRectTransform() : nullptr)
      _safeAreaRectTransform = safeArea;
  }
  return _safeAreaRectTransform.get();
}

IHandTutorial* TutorialSystem::Spawn(const Windows::WindowTemplate& tutorialTemplate) {
  eng::RectTransform* safeArea = SafeArea();
  if (!safeArea) {
    eng::Log::Error(NO_SAFE_AREA_MESSAGE);
    return nullptr;
  }
  eng::GameObject* root = eng::ObjectPool::Spawn(&tutorialTemplate, tutorialTemplate.prefab(), safeArea->transform());
  if (!root) return nullptr;
  auto* tutorial = root->GetComponent<BaseHandTutorial>();
  if (!tutorial) {
    eng::Log::Error("Tutorial template \"" + tutorialTemplate.prefab().name + "\" has no hand tutorial on its root");
    // The instance goes back to the pool so that a wrong template leaves nothing under the safe
    // area.
    eng::ObjectPool::Despawn(root);
    return nullptr;
  }
  tutorial->ForceInitialize();
  root->transform().SetAsLastSibling();
  Remember(tutorial);
  return tutorial;
}

void TutorialSystem::Remember(IHandTutorial* tutorial) {
  auto* component = dynamic_cast<eng::Component*>(tutorial);
  if (!component) return;
  // Dead entries go before the comparison: a new tutorial may occupy the address of a destroyed
  // one and would then pass for known.
  std::erase_if(_handTutorials, [](const Known& known) { return !known.component; });
  const bool known = std::any_of(_handTutorials.begin(), _handTutorials.end(),
                                 [tutorial](const Known& entry) { return entry.tutorial == tutorial; });
  // A respawned pool instance keeps its first place in the list, so the order is that of first
  // meeting, not of latest use.
  if (!known) _handTutorials.push_back({eng::Ref<eng::Component>(component), tutorial});
}

std::vector<IHandTutorial*> TutorialSystem::HandTutorials() const {
  std::vector<IHandTutorial*> alive;
  for (const Known& known : _handTutorials)
    if (known.component) alive.push_back(known.tutorial);
  return alive;
}

}  // namespace VelkGames::Systems::Tutorial
