#pragma once
// The game's own sounds and its music, synthesised in code and shared for the rest of the
// run: nothing is read from disk, and every clip is ours. Each clip's samples are written the
// first time a device reads them (its first play), so a headless run never synthesises.
//
//   screw lifted     a short rising glide with a metallic tick
//   screw seated     a low thud under a bright click
//   plate leaving    a soft whoosh over a falling tone
//   button           a round pop          toggles   a rising / falling blip
//   coin             two bright notes      win / loss   a rising major / falling minor phrase
//   clock tick       a dry wooden tock, the last seconds of a level's time
//   music            a calm 20-second loop of pad chords, plucked arpeggios and a soft bass
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "game/feedback/sound/Sound.h"

namespace VelkGames::Systems::Sounds {

// The names of the interface sounds that have no type of their own.
inline constexpr const char* LEVEL_WON_SOUND = "LevelWon";
inline constexpr const char* LEVEL_FAILED_SOUND = "LevelFailed";
inline constexpr const char* CLOCK_TICK_SOUND = "ClockTick";
inline constexpr const char* GAME_MUSIC = "Calm Plates";

struct GameAudio {
  eng::MixerGroupRef soundGroup;
  eng::MixerGroupRef musicGroup;
  std::vector<Sound> uiSounds;      // button, toggles, coin, win, loss, clock tick
  std::vector<Sound> puzzleSounds;  // screw lifted, screw seated, plate leaving
  std::vector<Music> musicList;     // the one looping track, Music1
};

// Made once, on first use, and kept for the run.
const GameAudio& GameAudioLibrary();
// Every clip afresh; each is synthesised when its samples are first read.
GameAudio MakeGameAudio();

}  // namespace VelkGames::Systems::Sounds
