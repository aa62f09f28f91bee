#pragma once
// A small synthesiser that writes clips from code: tones (sine, triangle, square, each with a
// pitch glide), filtered noise, each shaped by an attack and an exponential decay, mixed into
// one buffer and normalised. A loopable clip wraps every tail past its end round to its
// start, so the loop point has no seam.
//
//   ClipRef pop = ClipSynth(0.06f).Tone(Wave::Sine, 0, 0.06f, 900, 700, 1, {0.002f, 0.02f})
//                     .Normalize(0.8f).Build("Pop");
//
// Or the same written when the clip is first played rather than now:
//
//   ClipRef pop = ClipSynth::Deferred("Pop", 0.06f, [](ClipSynth& synth) {
//     synth.Tone(Wave::Sine, 0, 0.06f, 900, 700, 1, {0.002f, 0.02f}).Normalize(0.8f);
//   });
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

enum class Wave { Sine, Triangle, Square };

struct Envelope {
  float attack = 0.004f;  // seconds to full level
  float decay = 0.1f;     // time constant of the fall after the attack
};

class ClipSynth {
 public:
  static constexpr int SAMPLE_RATE = 44100;

  explicit ClipSynth(float seconds, int frequency = SAMPLE_RATE, bool loopable = false);

  // A note from `start` for `duration` seconds, gliding from `fromHz` to `toHz`.
  ClipSynth& Tone(Wave wave, float start, float duration, float fromHz, float toHz, float gain, Envelope envelope);
  // White noise through a one-pole low-pass (`smoothing` 0 = bright, near 1 = dull).
  ClipSynth& Noise(float start, float duration, float gain, Envelope envelope, float smoothing, std::uint32_t seed);
  // Scales the mix so its loudest sample is `peak`; a silent mix stays silent.
  ClipSynth& Normalize(float peak);
  ClipRef Build(std::string name);
  // A clip of `seconds` that `recipe` writes on a fresh synthesiser the first time its
  // samples are read; its length is known at once.
  static ClipRef Deferred(std::string name, float seconds, std::function<void(ClipSynth&)> recipe,
                          int frequency = SAMPLE_RATE, bool loopable = false);

  const std::vector<float>& samples() const { return mix_; }

 private:
  long FirstIndex(long index) const;
  long NextIndex(long index) const;
  static std::size_t SampleCount(float seconds, int frequency);
  void Add(long index, float value);
  float Shape(float t, float duration, const Envelope& envelope) const;

  int frequency_;
  bool loopable_;
  std::vector<float> mix_;
};

}  // namespace eng
