#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace eng {

namespace {
std::atomic<std::uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::string name, int frequency, std::vector<float> samples)
    : name_(std::move(name)), frequency_(frequency), data_(std::move(samples)), id_(nextClipId++) {
  if (frequency_ <= 0) throw std::invalid_argument("audio clip '" + name_ + "': sample rate must be positive");
  for (float& s : data_) s = std::clamp(s, -1.0f, 1.0f);
}

}  // namespace eng
