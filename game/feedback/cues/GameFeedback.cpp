/*
 * Builds the objects that carry sound, music and vibration, and hands their components the clips,
 * mixer groups and settings of the shared audio library. One function makes an object for each
 * system and one for the cues; the other puts all of the board's feedback on a single object.
 * Neither looks for objects made earlier, so a second call makes a second set.
 */
#include "game/feedback/cues/GameFeedback.h"

#include "engine/core/GameObject.h"
#include "game/feedback/cues/GameEndSounds.h"
#include "game/feedback/cues/GameMusic.h"
#include "game/feedback/cues/HapticManager.h"
#include "game/feedback/cues/PuzzleSoundControllers.h"
#include "game/feedback/sound/GameSounds.h"
#include "game/feedback/sound/MusicSystem.h"
#include "game/feedback/sound/SoundComponent.h"
#include "game/feedback/sound/SoundSystem.h"
#include "game/feedback/vibration/VibrationSystem.h"

namespace VelkGames::Systems::Sounds {

void AddAudioSystems() {
  const GameAudio& library = GameAudioLibrary();
  auto* sounds = eng::GameObject::Create("SoundSystem")->AddComponent<SoundSystem>();
  sounds->soundMixerGroup = library.soundGroup;
  sounds->uiSounds = library.uiSounds;
  auto* music = eng::GameObject::Create("MusicSystem")->AddComponent<MusicSystem>();
  music->musicMixerGroup = library.musicGroup;
  music->musicList = library.musicList;
  eng::GameObject::Create("VibrationSystem")->AddComponent<Vibrations::VibrationSystem>();
  eng::GameObject* cues = eng::GameObject::Create("GameAudio");
  // GameMusic asks for its track by this name in Start, so the name has to be set before then.
  cues->AddComponent<GameMusic>()->trackName = GAME_MUSIC;
  cues->AddComponent<GameEndSounds>();
}

void AddBoardFeedback() {
  eng::GameObject* board = eng::GameObject::Create("BoardFeedback");
  // Built asleep so the sound component has its sounds when it wakes.
  board->SetActive(false);
  auto* sounds = board->AddComponent<SoundComponent>();
  sounds->sounds = GameAudioLibrary().puzzleSounds;
  AudioableData mix;
  mix.spatialBlend = 0;  // the board is right in front of the camera: play it flat
  sounds->audioableData = mix;
  // The three controllers share one sound component, and each names its own sound type from
  // puzzleSounds.
  board->AddComponent<ScrewUpSoundController>()->soundComponent = sounds;
  board->AddComponent<ScrewSetSlotSoundContrroller>()->soundComponent = sounds;
  board->AddComponent<BlockOutSoundController>()->soundComponent = sounds;
  board->AddComponent<Vibrations::HapticManager>();
  // Waking comes last, when the mix is in place and each controller has its sound component.
  board->SetActive(true);
}

}  // namespace VelkGames::Systems::Sounds
