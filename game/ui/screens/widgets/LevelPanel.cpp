#include "game/ui/screens/widgets/LevelPanel.h"

#include <string>

#include "game/framework/Velk.h"
#include "game/framework/events/EventManager.h"

namespace VelkGames::UI::Level {

using Systems::EventSystem::EventManager;
using Systems::Levels::Events::LevelLoadedEvent;

void LevelPanel::OnEnable() { EventManager::RegisterHandler<LevelLoadedEvent>(this, &LevelPanel::OnLevelLoadedEvent); }

void LevelPanel::OnDisable() {
  EventManager::UnregisterHandler<LevelLoadedEvent>(this, &LevelPanel::OnLevelLoadedEvent);
}

void LevelPanel::OnLevelLoadedEvent(const LevelLoadedEvent& /*e*/) {
  if (!_levelSystem) _levelSystem = Systems::Velk::GetSystem<Systems::Levels::LevelSystem>();
  if (!_levelSystem) return;
  const long long level = _levelSystem->HighestLevelNumber();
  if (levelText) levelText->setText(std::to_string(level));
  if (levelNextText) levelNextText->setText(std::to_string(level + 1));
}

}  // namespace VelkGames::UI::Level
