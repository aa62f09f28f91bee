/*
 * Answers the three screw events with the same light tap and the two game endings with nothing.
 * The screw handlers go through LightTap, which reaches the vibration system by a reference cached
 * on first use and leaves the check of the player's setting to that system.
 */
#include "game/feedback/cues/HapticManager.h"

#include "game/framework/Velk.h"
#include "game/framework/events/EventManager.h"

namespace VelkGames::Systems::Vibrations {

using EventSystem::EventManager;
using GameStates::Events::GameFailedEvent;
using GameStates::Events::GameWonEvent;
using Tavron::Screws::ScrewReturnSlotEvent;
using Tavron::Screws::ScrewSetToSlotEvent;
using Tavron::Screws::ScrewUpEvent;

// The endings are registered too, although their handlers are empty, so a cue written into one of
// them would need no further wiring.
void HapticManager::OnEnable() {
  EventManager::RegisterHandler<GameWonEvent, &HapticManager::OnGameWonEvent>(this);
  EventManager::RegisterHandler<GameFailedEvent, &HapticManager::OnGameFailedEvent>(this);
  EventManager::RegisterHandler<ScrewUpEvent, &HapticManager::OnScrewUpEvent>(this);
  EventManager::RegisterHandler<ScrewReturnSlotEvent, &HapticManager::OnScrewReturnSlotEvent>(this);
  EventManager::RegisterHandler<ScrewSetToSlotEvent, &HapticManager::OnScrewSetToSlotEvent>(this);
}

// Has to name the same five pairs of event and handler as OnEnable; a pair missed here would stay
// registered after the component is disabled.
void HapticManager::OnDisable() {
  EventManager::UnregisterHandler<GameWonEvent, &HapticManager::OnGameWonEvent>(this);
  EventManager::UnregisterHandler<GameFailedEvent, &HapticManager::OnGameFailedEvent>(this);
  EventManager::UnregisterHandler<ScrewUpEvent, &HapticManager::OnScrewUpEvent>(this);
  EventManager::UnregisterHandler<ScrewReturnSlotEvent, &HapticManager::OnScrewReturnSlotEvent>(this);
  EventManager::UnregisterHandler<ScrewSetToSlotEvent, &HapticManager::OnScrewSetToSlotEvent>(this);
}

VibrationSystem* HapticManager::vibrationSystem() {
  // Looked up again whenever the reference is empty: the first time, after a lookup that found
  // nothing, or once the system has been destroyed.
  if (!_vibrationSystem) _vibrationSystem = Velk::GetSystem<VibrationSystem>();
  return _vibrationSystem.get();
}

void HapticManager::LightTap() {
  // With no vibration system the tap is dropped, not kept for later.
  if (VibrationSystem* system = vibrationSystem()) system->TriggerHapticIfEnabled(HapticPreset::LightImpact);
}

// The endings have no cue of their own: the won and failed screens speak for themselves.
void HapticManager::OnGameWonEvent(const GameWonEvent& /*e*/) {}
void HapticManager::OnGameFailedEvent(const GameFailedEvent& /*e*/) {}
void HapticManager::OnScrewUpEvent(const ScrewUpEvent& /*e*/) { LightTap(); }
void HapticManager::OnScrewReturnSlotEvent(const ScrewReturnSlotEvent& /*e*/) { LightTap(); }
void HapticManager::OnScrewSetToSlotEvent(const ScrewSetToSlotEvent& /*e*/) { LightTap(); }

}  // namespace VelkGames::Systems::Vibrations
