/*
 * Plays one named track and holds it back while either of two independent pauses is in force, the
 * game's own or the application's. Each pause handler records its flag and pauses the music
 * system; the ways back go through Resume, which does nothing until both flags are clear. The
 * first play comes from Start.
 */
#include "game/feedback/cues/GameMusic.h"

#include "engine/audio/AudioSource.h"
#include "game/feedback/sound/MusicSystem.h"
#include "game/framework/Velk.h"
#include "game/framework/events/EventManager.h"

namespace VelkGames::Systems::Sounds {

using EventSystem::EventManager;
using GameStates::Events::GamePausedEvent;
using GameStates::Events::GamePlayingEvent;

MusicSystem* GameMusic::music() { return Velk::GetSystem<MusicSystem>(); }

void GameMusic::OnEnable() {
  EventManager::RegisterHandler<GamePausedEvent, &GameMusic::OnGamePausedEvent>(this);
  EventManager::RegisterHandler<GamePlayingEvent, &GameMusic::OnGamePlayingEvent>(this);
  EventManager::RegisterHandler<MusicStatusChangedEvent, &GameMusic::OnMusicStatusChangedEvent>(this);
}

void GameMusic::OnDisable() {
  EventManager::UnregisterHandler<GamePausedEvent, &GameMusic::OnGamePausedEvent>(this);
  EventManager::UnregisterHandler<GamePlayingEvent, &GameMusic::OnGamePlayingEvent>(this);
  EventManager::UnregisterHandler<MusicStatusChangedEvent, &GameMusic::OnMusicStatusChangedEvent>(this);
}

void GameMusic::Start() {
  if (MusicSystem* system = music()) system->Play(trackName, track);
}

// Picks the track up where it was paused; a track never started (the game began with music
// off) starts from its beginning.
void GameMusic::Resume() {
  // Paused in the game, then sent to the background and back: appPaused clears, but gamePaused
  // still keeps the music silent until the game plays again.
  if (gamePaused || appPaused) return;
  MusicSystem* system = music();
  if (!system) return;
  system->UnPause(trackName, track);
  eng::AudioSource* source = system->Source();
  // Asked only after UnPause, so a paused track keeps its place and only a source that is still
  // silent gets a fresh play.
  if (source && !source->isPlaying()) system->Play(trackName, track);
}

void GameMusic::OnApplicationPause(bool paused) {
  appPaused = paused;
  if (!paused) {
    Resume();
  } else if (MusicSystem* system = music()) {
    system->Pause();
  }
}

void GameMusic::OnGamePausedEvent(const GamePausedEvent& /*e*/) {
  gamePaused = true;
  if (MusicSystem* system = music()) system->Pause();
}

void GameMusic::OnGamePlayingEvent(const GamePlayingEvent& /*e*/) {
  // A playing event with no pause before it changes nothing, which leaves the first play to Start.
  if (!gamePaused) return;
  gamePaused = false;
  Resume();
}

void GameMusic::OnMusicStatusChangedEvent(const MusicStatusChangedEvent& e) {
  // Music switched on during a pause stays silent for now, because Resume checks the flags first.
  if (e.MusicStatus) Resume();
}

}  // namespace VelkGames::Systems::Sounds
