#include "game/scoring/PlateProgressBar.h"

#include <algorithm>

#include "engine/core/Find.h"
#include "game/framework/events/EventManager.h"
#include "game/puzzle/blocks/Block.h"

namespace VelkGames::UI::Level {

using Systems::EventSystem::EventManager;
using Systems::Levels::Events::LevelLoadedEvent;
using Systems::Hud::HudSettingsChangedEvent;
using Tavron::Blocks::BlockOutEvent;

void PlateProgressBar::OnEnable() {
  EventManager::RegisterHandler<LevelLoadedEvent, &PlateProgressBar::OnLevelLoadedEvent>(this);
  EventManager::RegisterHandler<BlockOutEvent, &PlateProgressBar::OnBlockOutEvent>(this);
  EventManager::RegisterHandler<HudSettingsChangedEvent, &PlateProgressBar::OnHudSettingsChangedEvent>(this);
}

void PlateProgressBar::OnDisable() {
  EventManager::UnregisterHandler<LevelLoadedEvent, &PlateProgressBar::OnLevelLoadedEvent>(this);
  EventManager::UnregisterHandler<BlockOutEvent, &PlateProgressBar::OnBlockOutEvent>(this);
  EventManager::UnregisterHandler<HudSettingsChangedEvent, &PlateProgressBar::OnHudSettingsChangedEvent>(this);
}

// The count goes on while the bar is switched off, so switched on again it shows the truth.
void PlateProgressBar::OnHudSettingsChangedEvent(const HudSettingsChangedEvent& /*e*/) { ShowFill(); }

// The board is in the scene by the time the level is announced, so its plates can be counted.
void PlateProgressBar::OnLevelLoadedEvent(const LevelLoadedEvent& /*e*/) {
  plates = 0;
  for (Tavron::Blocks::Block* block : eng::FindObjectsOfType<Tavron::Blocks::Block>())
    if (!block->gameObject()->isPendingDestroy()) ++plates;
  gone = 0;
  ShowFill();
}

void PlateProgressBar::OnBlockOutEvent(const BlockOutEvent& /*e*/) {
  gone = std::min(gone + 1, plates);
  ShowFill();
}

void PlateProgressBar::ShowFill() {
  if (!fillImage) return;
  const bool counted = showProgress && Systems::Hud::HudSettingsSystem::PlateProgressOn() && plates > 0;
  fillImage->setFillAmount(counted ? static_cast<float>(gone) / static_cast<float>(plates) : 0);
}

}  // namespace VelkGames::UI::Level
