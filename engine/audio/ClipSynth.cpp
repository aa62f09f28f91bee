#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {
// Every note fades out over its last few milliseconds, so none ends in a click.
constexpr float FADE_OUT = 0.004f;

float Oscillate(Wave wave, double phase) {
  const double cycle = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return static_cast<float>(std::sin(2 * std::numbers::pi * cycle));
    case Wave::Triangle: return static_cast<float>(cycle < 0.5 ? 4 * cycle - 1 : 3 - 4 * cycle);
    case Wave::Square: return cycle < 0.5 ? 0.6f : -0.6f;  // quieter: squares sound loud
  }
  return 0;
}
}  // namespace

ClipSynth::ClipSynth(float seconds, int frequency, bool loopable)
    : frequency_(std::max(1, frequency)), loopable_(loopable), mix_(SampleCount(seconds, frequency_)) {}

std::size_t ClipSynth::SampleCount(float seconds, int frequency) {
  return static_cast<std::size_t>(std::max(1.0f, std::ceil(std::max(0.0f, seconds) * static_cast<float>(frequency))));
}

// A sound's samples are written one after another from its first index, so the place of the
// next is found by a step (and a wrap round for a loopable clip) rather than a division.
long ClipSynth::FirstIndex(long index) const {
  const long size = static_cast<long>(mix_.size());
  return loopable_ ? ((index % size) + size) % size : index;
}

long ClipSynth::NextIndex(long index) const {
  ++index;
  return loopable_ && index == static_cast<long>(mix_.size()) ? 0 : index;
}

void ClipSynth::Add(long index, float value) {
  if (index >= 0 && index < static_cast<long>(mix_.size())) mix_[static_cast<std::size_t>(index)] += value;
}

float ClipSynth::Shape(float t, float duration, const Envelope& envelope) const {
  float level = t < envelope.attack ? t / std::max(envelope.attack, 1e-6f)
                                    : std::exp(-(t - envelope.attack) / std::max(envelope.decay, 1e-6f));
  const float left = duration - t;
  if (left < FADE_OUT) level *= std::max(0.0f, left / FADE_OUT);
  return level;
}

ClipSynth& ClipSynth::Tone(Wave wave, float start, float duration, float fromHz, float toHz, float gain,
                           Envelope envelope) {
  const long first = std::lround(start * static_cast<float>(frequency_));
  const long count = std::lround(duration * static_cast<float>(frequency_));
  // Most notes hold their pitch (all of the music's): their phase moves by the same step on
  // every sample, with no power to take.
  const bool glides = fromHz != toHz;
  const double steadyStep = static_cast<double>(fromHz) / frequency_;
  double phase = 0;
  long index = FirstIndex(first);
  for (long i = 0; i < count; ++i, index = NextIndex(index)) {
    const float t = static_cast<float>(i) / static_cast<float>(frequency_);
    Add(index, gain * Shape(t, duration, envelope) * Oscillate(wave, phase));
    if (!glides) {
      phase += steadyStep;
      continue;
    }
    // An exponential glide sounds even across octaves.
    const double hz = fromHz * std::pow(static_cast<double>(toHz) / fromHz, static_cast<double>(i) / std::max(1L, count));
    phase += hz / frequency_;
  }
  return *this;
}

ClipSynth& ClipSynth::Noise(float start, float duration, float gain, Envelope envelope, float smoothing,
                            std::uint32_t seed) {
  const long first = std::lround(start * static_cast<float>(frequency_));
  const long count = std::lround(duration * static_cast<float>(frequency_));
  std::uint32_t state = seed ? seed : 0x9E3779B9u;
  float filtered = 0;
  const float keep = std::clamp(smoothing, 0.0f, 0.999f);
  long index = FirstIndex(first);
  for (long i = 0; i < count; ++i, index = NextIndex(index)) {
    state ^= state << 13;  // xorshift: the same noise on every machine
    state ^= state >> 17;
    state ^= state << 5;
    const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
    filtered = keep * filtered + (1 - keep) * white;
    const float t = static_cast<float>(i) / static_cast<float>(frequency_);
    Add(index, gain * Shape(t, duration, envelope) * filtered);
  }
  return *this;
}

ClipSynth& ClipSynth::Normalize(float peak) {
  float loudest = 0;
  for (float s : mix_) loudest = std::max(loudest, std::abs(s));
  if (loudest > 0)
    for (float& s : mix_) s *= peak / loudest;
  return *this;
}

ClipRef ClipSynth::Build(std::string name) {
  return std::make_shared<const AudioClip>(std::move(name), frequency_, mix_);
}

ClipRef ClipSynth::Deferred(std::string name, float seconds, std::function<void(ClipSynth&)> recipe, int frequency,
                            bool loopable) {
  const int rate = std::max(1, frequency);
  const auto count = static_cast<int>(SampleCount(seconds, rate));
  return std::make_shared<const AudioClip>(std::move(name), rate, count, [=, recipe = std::move(recipe)] {
    ClipSynth synth(seconds, rate, loopable);
    if (recipe) recipe(synth);
    return std::move(synth.mix_);
  });
}

}  // namespace eng
