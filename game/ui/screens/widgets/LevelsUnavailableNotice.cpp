#include "game/ui/screens/widgets/LevelsUnavailableNotice.h"

#include "game/flow/scenes/LoadingWindow.h"
#include "game/framework/Velk.h"
#include "game/framework/events/EventManager.h"
#include "game/ui/windows/WindowSystem.h"

namespace VelkGames::UI::Level {

using Systems::EventSystem::EventManager;
using Systems::Levels::Events::LevelsUnavailableEvent;

void LevelsUnavailableNotice::OnEnable() {
  EventManager::RegisterHandler<LevelsUnavailableEvent, &LevelsUnavailableNotice::OnLevelsUnavailableEvent>(this);
}

void LevelsUnavailableNotice::OnDisable() {
  EventManager::UnregisterHandler<LevelsUnavailableEvent, &LevelsUnavailableNotice::OnLevelsUnavailableEvent>(this);
}

void LevelsUnavailableNotice::OnLevelsUnavailableEvent(const LevelsUnavailableEvent& e) {
  if (detailText) detailText->setText(e.Why());
  if (panel) panel->SetActive(true);
  // No level is coming: the loading window that covers the screen until one has loaded
  // would hide the notice and everything else.
  if (auto* windows = Systems::Velk::FindRegistered<Systems::Windows::WindowSystem>())
    if (auto* loading = windows->Get<Systems::Scenes::LoadingWindow>()) loading->Disappear();
}

}  // namespace VelkGames::UI::Level
