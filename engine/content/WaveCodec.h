#pragma once
// RIFF WAVE files to clips and back. Reads uncompressed PCM of 8, 16, 24 or 32 bits and
// 32-bit float, any number of channels (mixed down to mono, as clips are); writes 16-bit
// mono PCM.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng::wave {

struct Decoded {
  bool ok = false;
  int frequency = 0;
  std::vector<float> samples;
  std::string error;  // what is wrong with the bytes when !ok
};

Decoded Decode(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> EncodePcm16(const AudioClip& clip);

}  // namespace eng::wave
