#pragma once
// Starts the game's music once the game is up, and keeps it with the player: it pauses
// while the game is paused or sent to the background and resumes after, and a music switch
// turned back on resumes the track (or starts it, when the game began with music off).
#include <string>

#include "engine/core/Component.h"
#include "game/feedback/sound/AudioTypes.h"
#include "game/feedback/sound/SoundEvents.h"
#include "game/flow/states/GameStateEvents.h"

namespace VelkGames::Systems::Sounds {

class MusicSystem;

class GameMusic final : public eng::Component {
 public:
  std::string trackName;
  MusicType track = MusicType::Music1;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  MusicSystem* music();
  void Resume();
  void OnGamePausedEvent(const GameStates::Events::GamePausedEvent& e);
  void OnGamePlayingEvent(const GameStates::Events::GamePlayingEvent& e);
  void OnMusicStatusChangedEvent(const MusicStatusChangedEvent& e);

  bool gamePaused = false;
  bool appPaused = false;
};

}  // namespace VelkGames::Systems::Sounds
