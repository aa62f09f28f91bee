/*
 * Turns the won and failed game events into interface sounds, listening only while the component
 * is enabled. Each handler asks for the sound system at the moment of the event, so without one
 * the event passes silently.
 */
#include "game/feedback/cues/GameEndSounds.h"

#include "game/feedback/sound/GameSounds.h"
#include "game/feedback/sound/SoundSystem.h"
#include "game/framework/Velk.h"
#include "game/framework/events/EventManager.h"

namespace VelkGames::Systems::Sounds {

using EventSystem::EventManager;
using GameStates::Events::GameFailedEvent;
using GameStates::Events::GameWonEvent;

void GameEndSounds::OnEnable() {
  EventManager::RegisterHandler<GameWonEvent, &GameEndSounds::OnGameWonEvent>(this);
  EventManager::RegisterHandler<GameFailedEvent, &GameEndSounds::OnGameFailedEvent>(this);
}

// Mirrors OnEnable pair by pair; a handler left out here would stay registered for this component.
void GameEndSounds::OnDisable() {
  EventManager::UnregisterHandler<GameWonEvent, &GameEndSounds::OnGameWonEvent>(this);
  EventManager::UnregisterHandler<GameFailedEvent, &GameEndSounds::OnGameFailedEvent>(this);
}

void GameEndSounds::OnGameWonEvent(const GameWonEvent& /*e*/) {
  // The name is what picks the phrase: in the sound library the win, loss and clock tick entries
  // share SoundType::None.
  if (auto* sounds = Velk::GetSystem<SoundSystem>()) sounds->PlayUI(nullptr, LEVEL_WON_SOUND);
}

void GameEndSounds::OnGameFailedEvent(const GameFailedEvent& /*e*/) {
  if (auto* sounds = Velk::GetSystem<SoundSystem>()) sounds->PlayUI(nullptr, LEVEL_FAILED_SOUND);
}

}  // namespace VelkGames::Systems::Sounds
