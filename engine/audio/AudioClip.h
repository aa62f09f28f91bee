#pragma once
// A sound held in memory: mono samples in [-1, 1] at a sample rate. Clips are shared
// (`ClipRef`) and never change once made, so a backend may keep converted copies of one
// under its id.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  // Throws std::invalid_argument for a rate that is not positive.
  AudioClip(std::string name, int frequency, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int samples() const { return static_cast<int>(data_.size()); }
  float length() const { return static_cast<float>(data_.size()) / static_cast<float>(frequency_); }
  const std::vector<float>& data() const { return data_; }
  // Unique in the process, never reused.
  std::uint64_t id() const { return id_; }

 private:
  std::string name_;
  int frequency_;
  std::vector<float> data_;
  std::uint64_t id_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace eng
