/*
 * Stores a clip's samples, given at once or computed by a recipe on first read. Both ways end in
 * Settle, which fits them to the promised length and range.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace eng {

namespace {
std::atomic<std::uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::string name, int frequency, std::vector<float> samples)
    : name_(std::move(name)), frequency_(frequency), sampleCount_(static_cast<int>(samples.size())),
      id_(nextClipId++) {
  if (frequency_ <= 0) throw std::invalid_argument("audio clip '" + name_ + "': sample rate must be positive");
  Settle(std::move(samples));
}

AudioClip::AudioClip(std::string name, int frequency, int sampleCount, std::function<std::vector<float>()> make)
    : name_(std::move(name)), frequency_(frequency), sampleCount_(sampleCount), make_(std::move(make)),
      id_(nextClipId++) {
  if (frequency_ <= 0) throw std::invalid_argument("audio clip '" + name_ + "': sample rate must be positive");
  if (sampleCount_ < 0) throw std::invalid_argument("audio clip '" + name_ + "': sample count must not be negative");
  if (!make_) Settle({});
}

const std::vector<float>& AudioClip::data() const {
  // A set make_ means the samples do not exist yet. Nothing here locks, so two threads must not
  // make the first read together.
  if (make_) {
    // Moved out first, so the clip is made once: a recipe that throws leaves silence.
    const std::function<std::vector<float>()> make = std::move(make_);
    // A moved-from std::function has an unspecified state, so it is emptied by hand; otherwise the
    // test above could pass again on a later read.
    make_ = nullptr;
    try {
      Settle(make());
    } catch (...) {
      Settle({});
      throw;
    }
  }
  return data_;
}

void AudioClip::Settle(std::vector<float> samples) const {
  data_ = std::move(samples);
  data_.resize(static_cast<std::size_t>(sampleCount_), 0.0f);
  for (float& s : data_) s = std::clamp(s, -1.0f, 1.0f);
}

}  // namespace eng
