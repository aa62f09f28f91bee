#pragma once
// The game's own sounds and its music, shared for the rest of the run. Every clip is ours:
// synthesised by the code below, and shipped as WAVE files of that synthesis (written by
// tavron-art) that the game loads by key ("sounds/<clip>") from its content when it has a
// content catalogue. A clip the content lacks, and every clip without a catalogue, is
// synthesised when a device first reads its samples (its first play), so a headless run
// never synthesises.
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

// The key of a clip in the content catalogue is this followed by the clip's name.
inline constexpr const char* SOUND_KEY_PREFIX = "sounds/";

// Made once, on first use, and kept for the run.
const GameAudio& GameAudioLibrary();
// Every clip afresh: loaded through the content loader's catalogue when it has them, else
// synthesised when its samples are first read.
GameAudio MakeGameAudio();

}  // namespace VelkGames::Systems::Sounds
