#include "game/ui/screens/widgets/LevelsUnavailableNotice.h"

#include "game/framework/events/EventManager.h"

namespace VelkGames::UI::Level {

using Systems::EventSystem::EventManager;
using Systems::Levels::Events::LevelsUnavailableEvent;

void LevelsUnavailableNotice::OnEnable() {
  EventManager::RegisterHandler<LevelsUnavailableEvent>(this, &LevelsUnavailableNotice::OnLevelsUnavailableEvent);
}

void LevelsUnavailableNotice::OnDisable() {
  EventManager::UnregisterHandler<LevelsUnavailableEvent>(this, &LevelsUnavailableNotice::OnLevelsUnavailableEvent);
}

void LevelsUnavailableNotice::OnLevelsUnavailableEvent(const LevelsUnavailableEvent& e) {
  if (detailText) detailText->setText(e.Why());
  if (panel) panel->SetActive(true);
}

}  // namespace VelkGames::UI::Level
