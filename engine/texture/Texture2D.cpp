/*
 * Keeps a picture as one tightly packed byte buffer whose length matches width, height and format.
 * Both constructors measure that length with the same size check, and pixel access computes
 * offsets from it. Loading and encoding are handed to the image codec. Pixel writes and successful
 * loads raise the version, while the id stays fixed for the object's life.
 */
#include "engine/texture/Texture2D.h"

#include <atomic>
#include <limits>
#include <stdexcept>

#include "engine/texture/ImageCodec.h"

namespace eng {

namespace {

std::uint64_t NextTextureId() {
  // Atomic, so textures created on different threads still get distinct ids.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

std::size_t PixelBytes(int width, int height, TextureFormat format) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("a texture's width and height must be positive");
  // Widened before multiplying: 65536x65536 would overflow a 32-bit int and could slip under the
  // limit.
  if (static_cast<std::int64_t>(width) * height > image::MAX_PIXELS)
    throw std::invalid_argument("a texture of " + std::to_string(width) + "x" + std::to_string(height) +
                                " pixels is larger than a texture may be");
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
         static_cast<std::size_t>(BytesPerPixel(format));
}

}  // namespace

int BytesPerPixel(TextureFormat format) { return format == TextureFormat::RGBA32 ? 4 : 3; }

Texture2D::Texture2D(int width, int height, TextureFormat format)
    : width_(width), height_(height), format_(format), pixels_(PixelBytes(width, height, format), 0),
      id_(NextTextureId()) {
}

Texture2D::Texture2D(int width, int height, TextureFormat format, std::vector<std::uint8_t> pixels)
    : width_(width), height_(height), format_(format), id_(NextTextureId()) {
  // The size is checked before the buffer is moved in; a throw here has already used up an id.
  if (pixels.size() != PixelBytes(width, height, format))
    throw std::invalid_argument("the pixels do not fill a texture of that size and format");
  pixels_ = std::move(pixels);
}

Color32 Texture2D::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const int step = BytesPerPixel(format_);
  // Rows are packed without padding: in a 4-wide RGB24 picture, (2, 1) starts at byte (1 * 4 + 2)
  // * 3 = 18.
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                    static_cast<std::size_t>(x)) * static_cast<std::size_t>(step)];
  return {p[0], p[1], p[2], step == 4 ? p[3] : std::uint8_t{255}};
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const int step = BytesPerPixel(format_);
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                              static_cast<std::size_t>(x)) * static_cast<std::size_t>(step)];
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  if (step == 4) p[3] = color.a;
  // Counts each in-range write, even one that stores the same colour; out-of-range writes returned
  // earlier and leave the version alone.
  ++version_;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes, std::string& error) {
  // Decoded into a local first, so a failure returns before any member changes.
  image::Decoded decoded = image::Decode(bytes);
  if (!decoded.ok) {
    error = decoded.error;
    return false;
  }
  width_ = decoded.width;
  height_ = decoded.height;
  format_ = decoded.format;
  pixels_ = std::move(decoded.pixels);
  ++version_;
  return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
  return image::EncodeJpeg(width_, height_, format_, pixels_, quality);
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const { return image::EncodePng(width_, height_, format_, pixels_); }

std::vector<std::uint8_t> Texture2D::ToRGBA32() const {
  if (format_ == TextureFormat::RGBA32) return pixels_;
  std::vector<std::uint8_t> out;
  // Three bytes become four: 12 bytes of RGB24 need room for 16.
  out.reserve(pixels_.size() / 3 * 4);
  for (std::size_t i = 0; i + 2 < pixels_.size(); i += 3) {
    out.insert(out.end(), {pixels_[i], pixels_[i + 1], pixels_[i + 2], 255});
  }
  return out;
}

}  // namespace eng
