/*
 * Reads WAVE bytes into mono float samples and writes a clip back as 16-bit mono. Decode walks the
 * chunks, remembering the format and the span of sound data, and checks both before it touches a
 * sample; U16, U32 and Sample do no bounds checks and rely on that. A refusal leaves ok false with
 * the reason in error. EncodePcm16 writes a fixed 44-byte header, then the samples.
 */
#include "engine/content/WaveCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng::wave {

namespace {

constexpr int FORMAT_PCM = 1;
constexpr int FORMAT_FLOAT = 3;
constexpr int FORMAT_EXTENSIBLE = 0xfffe;
constexpr int MAX_CHANNELS = 16;
constexpr int MAX_FREQUENCY = 384000;

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// Scales one little-endian sample to -1..1. The width must already be checked: an integer width
// other than 8, 16 or 24 is read as 32.
float Sample(const std::uint8_t* p, int bits, bool isFloat) {
  if (isFloat) {
    float value;
    std::memcpy(&value, p, 4);
    // One NaN would spoil the whole mixed frame, so it and infinities count as silence.
    return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
  }
  switch (bits) {
    // 8-bit samples are unsigned with silence at 128: 0 gives -1, 255 about 0.992.
    case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<std::int16_t>(p[0] | p[1] << 8)) / 32768.0f;
    case 24: {
      std::int32_t v = p[0] | p[1] << 8 | p[2] << 16;
      // Extends the sign from bit 23: bytes ff ff ff make 0xffffff, which becomes -1.
      if (v & 0x800000) v -= 0x1000000;
      return static_cast<float>(v) / 8388608.0f;
    }
    default: {
      const std::int32_t v = static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                                       std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
      return static_cast<float>(static_cast<double>(v) / 2147483648.0);
    }
  }
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) { out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); }
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)});
}

}  // namespace

Decoded Decode(std::span<const std::uint8_t> bytes) {
  Decoded out;
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    out.error = bytes.empty() ? "the file is empty" : "it is not a WAVE sound";
    return out;
  }
  int format = 0, channels = 0, bits = 0;
  std::uint32_t frequency = 0;
  bool haveFormat = false;
  std::span<const std::uint8_t> data;
  bool haveData = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = U32(bytes, at + 4);
    const std::size_t body = at + 8;
    const std::size_t available = bytes.size() - body;
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
      if (size < 16 || size > available) {
        out.error = "its format chunk is damaged";
        return out;
      }
      format = U16(bytes, body);
      channels = U16(bytes, body + 2);
      frequency = U32(bytes, body + 4);
      bits = U16(bytes, body + 14);
      // The extensible form keeps the real format code at offset 24; a chunk under 26 bytes keeps
      // 0xfffe and is refused below.
      if (format == FORMAT_EXTENSIBLE && size >= 26) format = U16(bytes, body + 24);
      haveFormat = true;
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      // A writer that never went back to fill in the size leaves it too large: take what is there.
      data = bytes.subspan(body, std::min<std::size_t>(size, available));
      haveData = true;
      // The first data chunk ends the walk, so a format chunk placed after it is not seen.
      break;
    }
    if (size > available) break;
    // Chunks are padded to an even length: a 5-byte body at 20 puts the next header at 26.
    at = body + size + (size & 1);
  }
  if (!haveFormat || !haveData) {
    out.error = haveFormat ? "it has no sound data" : "it has no format chunk";
    return out;
  }
  const bool isFloat = format == FORMAT_FLOAT && bits == 32;
  const bool isPcm = format == FORMAT_PCM && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  if (!isFloat && !isPcm) {
    out.error = "its encoding (format " + std::to_string(format) + ", " + std::to_string(bits) +
                " bits) is not plain PCM or float";
    return out;
  }
  if (channels < 1 || channels > MAX_CHANNELS || frequency < 1 || frequency > MAX_FREQUENCY) {
    out.error = "its format chunk names " + std::to_string(channels) + " channels at " + std::to_string(frequency) +
                " Hz";
    return out;
  }
  const std::size_t frameBytes = static_cast<std::size_t>(channels) * static_cast<std::size_t>(bits / 8);
  // The checks above keep the divisor above zero. A cut-off last frame is dropped: 10 bytes of
  // 16-bit stereo give 2 frames.
  const std::size_t frames = data.size() / frameBytes;
  out.samples.resize(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (int c = 0; c < channels; ++c)
      sum += Sample(data.data() + f * frameBytes + static_cast<std::size_t>(c) * static_cast<std::size_t>(bits / 8),
                    bits, isFloat);
    // Averaging keeps the mix within range: 1.0 and -0.5 give 0.25.
    out.samples[f] = sum / static_cast<float>(channels);
  }
  out.frequency = static_cast<int>(frequency);
  out.ok = true;
  return out;
}

std::vector<std::uint8_t> EncodePcm16(const AudioClip& clip) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.data().size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // Counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data header,
  // then the samples.
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, FORMAT_PCM);
  Put16(out, 1);
  Put32(out, static_cast<std::uint32_t>(clip.frequency()));
  Put32(out, static_cast<std::uint32_t>(clip.frequency()) * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  for (float s : clip.data()) {
    // Scaling by 32767 keeps 1.0 within 16 bits; 0.5 becomes 16383.5, rounds to 16384 and decodes
    // as 0.5 again.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  return out;
}

}  // namespace eng::wave
