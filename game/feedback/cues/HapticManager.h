#pragma once
// Light haptic taps for the screw moves of the puzzle: lifted, driven into a hole, sent
// back. They are not throttled: three moves in one frame give three taps.
#include "engine/core/Component.h"
#include "game/feedback/vibration/VibrationSystem.h"
#include "game/flow/states/GameStateEvents.h"
#include "game/puzzle/screws/ScrewEvents.h"

namespace VelkGames::Systems::Vibrations {

class HapticManager final : public eng::Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  VibrationSystem* vibrationSystem();
  void OnGameWonEvent(const GameStates::Events::GameWonEvent& e);
  void OnGameFailedEvent(const GameStates::Events::GameFailedEvent& e);
  void OnScrewUpEvent(const Tavron::Screws::ScrewUpEvent& e);
  void OnScrewReturnSlotEvent(const Tavron::Screws::ScrewReturnSlotEvent& e);
  void OnScrewSetToSlotEvent(const Tavron::Screws::ScrewSetToSlotEvent& e);
  void LightTap();

  eng::Ref<VibrationSystem> _vibrationSystem;
};

}  // namespace VelkGames::Systems::Vibrations
