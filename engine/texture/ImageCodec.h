#pragma once
// PNG and JPEG to pixels and back. Decoding refuses anything larger than MAX_SIDE pixels on
// a side or MAX_PIXELS in all before it allocates, so a damaged or hostile file costs at
// most that much memory.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/texture/Texture2D.h"

namespace eng::image {

inline constexpr int MAX_SIDE = 8192;
inline constexpr std::int64_t MAX_PIXELS = 16 * 1024 * 1024;

struct Decoded {
  bool ok = false;
  int width = 0;
  int height = 0;
  TextureFormat format = TextureFormat::RGBA32;
  std::vector<std::uint8_t> pixels;
  std::string error;  // what is wrong with the bytes when !ok
};

// PNG or JPEG (told apart by their contents). Pictures with an alpha channel come out as
// RGBA32, the rest (grey ones too) as RGB24.
Decoded Decode(std::span<const std::uint8_t> bytes);

// Quality 1 to 100 (clamped). Empty on failure.
std::vector<std::uint8_t> EncodeJpeg(int width, int height, TextureFormat format,
                                     std::span<const std::uint8_t> pixels, int quality);
std::vector<std::uint8_t> EncodePng(int width, int height, TextureFormat format,
                                    std::span<const std::uint8_t> pixels);

}  // namespace eng::image
