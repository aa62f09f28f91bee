#pragma once
// A sound held in memory: mono samples in [-1, 1] at a sample rate. Clips are shared
// (`ClipRef`) and never change once made, so a backend may keep converted copies of one
// under its id. A clip may also be made on first use: its length is known at once, its
// samples are computed the first time they are read (main thread), so a run that never
// plays it (a headless game, most tests) never pays for it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  // Throws std::invalid_argument for a rate that is not positive.
  AudioClip(std::string name, int frequency, std::vector<float> samples);
  // A clip of `sampleCount` samples that `make` computes on the first read of `data()`; what
  // it gives is cut to that length or padded with silence. Throws as above, and for a
  // negative count.
  AudioClip(std::string name, int frequency, int sampleCount, std::function<std::vector<float>()> make);

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int samples() const { return sampleCount_; }
  float length() const { return static_cast<float>(sampleCount_) / static_cast<float>(frequency_); }
  const std::vector<float>& data() const;
  // Unique in the process, never reused.
  std::uint64_t id() const { return id_; }

 private:
  void Settle(std::vector<float> samples) const;

  std::string name_;
  int frequency_;
  int sampleCount_;
  mutable std::vector<float> data_;
  mutable std::function<std::vector<float>()> make_;  // empty once the samples exist
  std::uint64_t id_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace eng
