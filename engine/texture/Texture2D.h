#pragma once
// A picture held in memory: its size, its pixel format and its pixels, row by row from the
// top. Textures are shared (`TextureRef`); a backend uploads one the first time it draws it
// and again whenever its version changes.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace eng {

enum class TextureFormat { RGBA32, RGB24 };

int BytesPerPixel(TextureFormat format);

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Color32&) const = default;
};

class Texture2D {
 public:
  // The quality JPEG encoding uses unless told otherwise.
  static constexpr int DEFAULT_JPEG_QUALITY = 75;

  // A black (and, with alpha, transparent) picture. Throws std::invalid_argument for a size
  // that is not positive or too large to hold.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
  // Takes the pixels as they are; throws std::invalid_argument when their count does not
  // match the size and format.
  Texture2D(int width, int height, TextureFormat format, std::vector<std::uint8_t> pixels);

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // Unique in the process, never reused.
  std::uint64_t id() const { return id_; }
  // Grows by one with every change of the pixels or the size.
  std::uint64_t version() const { return version_; }

  // (0, 0) is the top-left pixel. Out-of-range reads give a transparent black.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 color);

  // Replaces size, format and pixels with the PNG or JPEG in `bytes`. On failure the
  // texture is left as it was and `error` says what is wrong with the bytes.
  bool LoadImage(std::span<const std::uint8_t> bytes, std::string& error);
  std::vector<std::uint8_t> EncodeToJPG(int quality = DEFAULT_JPEG_QUALITY) const;
  std::vector<std::uint8_t> EncodeToPNG() const;

  // The pixels as RGBA, whatever the format (what a backend uploads).
  std::vector<std::uint8_t> ToRGBA32() const;

 private:
  int width_;
  int height_;
  TextureFormat format_;
  std::vector<std::uint8_t> pixels_;
  std::string name_;
  std::uint64_t id_;
  std::uint64_t version_ = 0;
};

using TextureRef = std::shared_ptr<const Texture2D>;

}  // namespace eng
