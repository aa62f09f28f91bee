/*
 * Builds the game's audio library: interface sounds, puzzle sounds and music, each entry pairing a
 * type and a name with a clip and its levels. MakeGameAudio first has ClipSource load the clips it
 * can, then fills the lists, and for a clip that was not loaded calls the function that
 * synthesises it. GameAudioLibrary does this once and hands out the same object from then on.
 */
#include "game/feedback/sound/GameSounds.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/audio/ClipSynth.h"
#include "engine/content/ContentLoader.h"

namespace VelkGames::Systems::Sounds {

namespace {

using eng::ClipSynth;
using eng::Envelope;
using eng::Wave;

// Equal-tempered pitch of a MIDI note number (69 is A4, 440 Hz).
float Note(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// The main tone glides up from 520 to 1180 Hz in 0.14 s, with a short high click and a burst of
// noise at its start.
eng::ClipRef ScrewLifted() {
  return ClipSynth::Deferred("ScrewUp", 0.16f, [](ClipSynth& synth) {
    synth.Tone(Wave::Triangle, 0, 0.14f, 520, 1180, 0.8f, {0.004f, 0.06f})
        .Tone(Wave::Sine, 0, 0.03f, 3400, 3000, 0.25f, {0.001f, 0.008f})
        .Noise(0, 0.05f, 0.15f, {0.001f, 0.015f}, 0.3f, 11)
        .Normalize(0.85f);
  });
}

// Falls where the lift rises: the body sinks from 190 to 110 Hz, and a tick near 2300 Hz follows
// 12 ms after the start.
eng::ClipRef ScrewSeated() {
  return ClipSynth::Deferred("ScrewSetSlot", 0.22f, [](ClipSynth& synth) {
    synth.Tone(Wave::Sine, 0, 0.2f, 190, 110, 1.0f, {0.002f, 0.06f})
        .Tone(Wave::Triangle, 0.012f, 0.05f, 2300, 2100, 0.35f, {0.001f, 0.012f})
        .Noise(0, 0.06f, 0.3f, {0.001f, 0.012f}, 0.6f, 23)
        .Normalize(0.9f);
  });
}

// Noise carries this one, over a tone sinking from 620 to 240 Hz. Both end inside the 0.5 s clip,
// the noise at 0.48 s and the tone at 0.44 s.
eng::ClipRef PlateLeaving() {
  return ClipSynth::Deferred("BlockOut", 0.5f, [](ClipSynth& synth) {
    synth.Noise(0, 0.48f, 0.7f, {0.14f, 0.12f}, 0.92f, 37)
        .Tone(Wave::Sine, 0.02f, 0.42f, 620, 240, 0.45f, {0.03f, 0.16f})
        .Normalize(0.8f);
  });
}

eng::ClipRef ButtonPop() {
  return ClipSynth::Deferred("ButtonClick", 0.08f, [](ClipSynth& synth) {
    synth.Tone(Wave::Sine, 0, 0.075f, 880, 640, 1, {0.002f, 0.025f}).Normalize(0.8f);
  });
}

// Two steady notes end to end, the first up to 0.045 s and the second up to 0.095 s, inside the
// 0.1 s clip. The order of the pitches tells the toggles apart: up for on, down for off.
eng::ClipRef Blip(const char* name, float fromHz, float toHz) {
  return ClipSynth::Deferred(name, 0.1f, [fromHz, toHz](ClipSynth& synth) {
    synth.Tone(Wave::Triangle, 0, 0.045f, fromHz, fromHz, 0.8f, {0.002f, 0.03f})
        .Tone(Wave::Triangle, 0.045f, 0.05f, toHz, toHz, 0.8f, {0.002f, 0.03f})
        .Normalize(0.75f);
  });
}

eng::ClipRef Coin() {
  return ClipSynth::Deferred("CurrencyUpdate", 0.42f, [](ClipSynth& synth) {
    // Notes 83 and 88 are about 988 and 1319 Hz. The second starts 5 ms before the first ends, so
    // no gap opens between them.
    synth.Tone(Wave::Square, 0, 0.08f, Note(83), Note(83), 0.7f, {0.002f, 0.1f})
        .Tone(Wave::Square, 0.075f, 0.34f, Note(88), Note(88), 0.7f, {0.002f, 0.12f})
        .Normalize(0.6f);
  });
}

// Short and dry so ten of them in a row nag without drowning the board's own sounds.
eng::ClipRef ClockTick() {
  return ClipSynth::Deferred("ClockTick", 0.07f, [](ClipSynth& synth) {
    synth.Tone(Wave::Sine, 0, 0.06f, 1250, 1050, 0.8f, {0.001f, 0.02f})
        .Noise(0, 0.02f, 0.25f, {0.001f, 0.006f}, 0.5f, 53)
        .Normalize(0.7f);
  });
}

// A phrase of notes `step` seconds apart, each ringing on under the next.
eng::ClipRef Phrase(const char* name, const std::vector<int>& notes, float step, float ring, Wave wave) {
  // The last note starts after size - 1 steps and needs its whole ring: four notes 0.11 s apart
  // with a ring of 0.6 s give 3 * 0.11 + 0.6 = 0.93 s. The list must hold at least one note, since
  // size() - 1 is unsigned.
  const float seconds = step * static_cast<float>(notes.size() - 1) + ring;
  // Captured by value, so the function can still run once this call's arguments are gone.
  return ClipSynth::Deferred(name, seconds, [notes, step, ring, wave](ClipSynth& synth) {
    float at = 0;
    for (int note : notes) {
      synth.Tone(wave, at, ring, Note(note), Note(note), 0.6f, {0.005f, ring / 3});
      // Twelve semitones up doubles the frequency: a quiet octave over the note, with a shorter
      // envelope.
      synth.Tone(Wave::Sine, at, ring, Note(note + 12), Note(note + 12), 0.15f, {0.005f, ring / 5});
      at += step;
    }
    synth.Normalize(0.8f);
  });
}

// Eight bars at 96 beats a minute, C, A minor, F, G twice over.
constexpr int MUSIC_RATE = 22050;  // enough for soft music, and half the work
// A beat lasts 60 / 96 = 0.625 s and a bar 2.5 s, so the eight bars make a loop of 20 s.
constexpr float BEAT = 60.0f / 96.0f;
constexpr float BAR = 4 * BEAT;
constexpr int BARS = 8;

void WriteCalmLoop(ClipSynth& synth) {
  // MIDI notes, one triad a bar, each with its root first: the bass line below takes chord[0] as
  // the root.
  const std::array<std::array<int, 3>, 4> chords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
  for (int bar = 0; bar < BARS; ++bar) {
    const auto& chord = chords[static_cast<std::size_t>(bar % 4)];
    const float start = BAR * static_cast<float>(bar);
    // Held for 1.1 bars, or 2.75 s, so a chord is still sounding when the next one begins.
    for (int note : chord) synth.Tone(Wave::Triangle, start, BAR * 1.1f, Note(note), Note(note), 0.12f, {0.35f, 1.6f});
    // The bass plays the root two octaves down, 60 becoming 36, on the first and third beats. At
    // 1.8 beats each note stops before the next one is due.
    synth.Tone(Wave::Sine, start, BEAT * 1.8f, Note(chord[0] - 24), Note(chord[0] - 24), 0.45f, {0.01f, 0.5f});
    synth.Tone(Wave::Sine, start + 2 * BEAT, BEAT * 1.8f, Note(chord[0] - 24), Note(chord[0] - 24), 0.35f,
               {0.01f, 0.5f});
    // An arpeggio of eighths up and down the chord an octave higher.
    static constexpr std::array<int, 8> ORDER{0, 1, 2, 1, 0, 1, 2, 1};
    for (int eighth = 0; eighth < 8; ++eighth) {
      // The C chord gives 72, 76, 79, 76, and the same four again.
      const int note = chord[static_cast<std::size_t>(ORDER[static_cast<std::size_t>(eighth)])] + 12;
      const float at = start + static_cast<float>(eighth) * BEAT / 2;
      // The even eighths fall on the beat and are louder. Each note lasts 1.2 beats but the next
      // comes after half a beat, so they overlap.
      synth.Tone(Wave::Sine, at, BEAT * 1.2f, Note(note), Note(note), eighth % 2 ? 0.16f : 0.22f, {0.004f, 0.18f});
    }
    // A soft stroke of noise halfway through each beat. The last argument runs from 101 to 132
    // over the loop, so no two strokes share a number.
    for (int beat = 0; beat < 4; ++beat)
      synth.Noise(start + (static_cast<float>(beat) + 0.5f) * BEAT, 0.06f, 0.05f, {0.002f, 0.02f}, 0.1f,
                  static_cast<std::uint32_t>(101 + bar * 4 + beat));
  }
  // Has to come after the last layer, since the level depends on the sum of them all.
  synth.Normalize(0.7f);
}

// The length given here has to stay the BAR * BARS that WriteCalmLoop fills.
eng::ClipRef CalmLoop() { return ClipSynth::Deferred("Music1", BAR * BARS, WriteCalmLoop, MUSIC_RATE, true); }

using Synthesis = std::function<eng::ClipRef()>;

// The clips of the content catalogue ("sounds/<clip>"), loaded by key, all at once, and
// waited for; a clip the content lacks, or whose file is broken (the loader names it), is
// synthesised instead. Content without a catalogue synthesises every clip, quietly.
class ClipSource {
 public:
  explicit ClipSource(const std::vector<std::string>& names) {
    eng::ContentLoader& loader = eng::ContentLoader::Main();
    // Leaves loaded_ empty, which makes Get synthesise whatever it is asked for.
    if (loader.catalogue().entries().empty()) return;
    std::vector<std::pair<std::string, eng::ContentHandle>> loads;
    for (const std::string& name : names) loads.emplace_back(name, loader.LoadAsset<eng::AudioClip>(SOUND_KEY_PREFIX + name));
    for (auto& [name, op] : loads) {
      loader.WaitForCompletion(op);
      // A load without a result adds no entry, and that absence is what sends Get to the
      // synthesis. The clip is taken before the handle is released.
      if (const auto clip = op->Result<eng::AudioClip>()) loaded_[name] = clip;
      loader.Release(op);  // the clip itself stays with the library
    }
  }
  // `synthesise` is called only on a miss, so a loaded clip costs no synthesis.
  eng::ClipRef Get(const std::string& name, const Synthesis& synthesise) const {
    const auto found = loaded_.find(name);
    return found != loaded_.end() ? found->second : synthesise();
  }

 private:
  std::map<std::string, eng::ClipRef> loaded_;
};

}  // namespace

GameAudio MakeGameAudio() {
  // The names have to match those passed to Get below: a clip left out of this list would be
  // synthesised even if the content had it.
  const ClipSource clips({"ButtonClick", "ToggleButtonEnabled", "ToggleButtonDisabled", "CurrencyUpdate", "LevelWon",
                          "LevelFailed", "ClockTick", "ScrewUp", "ScrewSetSlot", "BlockOut", "Music1"});
  GameAudio audio;
  audio.soundGroup = std::make_shared<eng::AudioMixerGroup>(eng::AudioMixerGroup{"Sounds", 1});
  audio.musicGroup = std::make_shared<eng::AudioMixerGroup>(eng::AudioMixerGroup{"Music", 0.8f});
  // The string in each entry is the name the sound is played by, and can differ from the clip's
  // key: "coin" plays the clip CurrencyUpdate. Entries of type None can be told apart only by that
  // name.
  audio.uiSounds = {
      {SoundType::ButtonClick, "ButtonClick", clips.Get("ButtonClick", ButtonPop), 0.7f},
      {SoundType::ToggleButtonEnabled, "ToggleOn",
       clips.Get("ToggleButtonEnabled", [] { return Blip("ToggleButtonEnabled", Note(76), Note(83)); }), 0.6f},
      {SoundType::ToggleButtonDisabled, "ToggleOff",
       clips.Get("ToggleButtonDisabled", [] { return Blip("ToggleButtonDisabled", Note(83), Note(76)); }), 0.6f},
      // the gold currency names its sound "coin"
      {SoundType::CurrencyUpdate, "coin", clips.Get("CurrencyUpdate", Coin), 0.6f},
      {SoundType::None, LEVEL_WON_SOUND,
       clips.Get("LevelWon", [] { return Phrase("LevelWon", {72, 76, 79, 84}, 0.11f, 0.6f, Wave::Triangle); }), 0.75f},
      {SoundType::None, LEVEL_FAILED_SOUND,
       clips.Get("LevelFailed", [] { return Phrase("LevelFailed", {67, 63, 60}, 0.18f, 0.55f, Wave::Triangle); }),
       0.7f},
      {SoundType::None, CLOCK_TICK_SOUND, clips.Get("ClockTick", ClockTick), 0.55f},
  };
  // One entry for each of the board's sound controllers, matched by type.
  audio.puzzleSounds = {
      {SoundType::ScrewUp, "ScrewUp", clips.Get("ScrewUp", ScrewLifted), 0.75f, 1},
      {SoundType::ScrewSetSlot, "ScrewSetSlot", clips.Get("ScrewSetSlot", ScrewSeated), 0.85f, 1},
      {SoundType::BlockOut, "BlockOut", clips.Get("BlockOut", PlateLeaving), 0.7f, 1},
  };
  // The name has to stay GAME_MUSIC, which the music cue is given as its trackName.
  audio.musicList = {{MusicType::Music1, GAME_MUSIC, clips.Get("Music1", CalmLoop), 0.5f, 1, true}};
  return audio;
}

const GameAudio& GameAudioLibrary() {
  // Built on the first call, and only once even if several threads arrive together. That call also
  // waits for the clips to load, so it can take noticeably longer than later ones.
  static const GameAudio library = MakeGameAudio();
  return library;
}

}  // namespace VelkGames::Systems::Sounds
