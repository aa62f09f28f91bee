#pragma once
// A won level plays the win phrase and a failed one the loss phrase, as interface sounds.
#include "engine/core/Component.h"
#include "game/flow/states/GameStateEvents.h"

namespace VelkGames::Systems::Sounds {

class GameEndSounds final : public eng::Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnGameWonEvent(const GameStates::Events::GameWonEvent& e);
  void OnGameFailedEvent(const GameStates::Events::GameFailedEvent& e);
};

}  // namespace VelkGames::Systems::Sounds
