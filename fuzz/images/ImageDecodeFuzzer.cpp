// Any bytes as a picture file must decode to a picture within the texture limits or be
// refused with a reason: never a crash, a hang or undefined behaviour. A decoded picture
// has exactly its size's pixels and survives a PNG round trip unchanged; a texture that
// refuses the bytes keeps what it held.
//
//   fuzz_image_decode -dict=fuzz/images/images.dict corpus/ fuzz/images/corpus/

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "engine/content/ContentDecoders.h"
#include "engine/texture/ImageCodec.h"
#include "engine/texture/Texture2D.h"

namespace {

void Require(bool condition, int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "ImageDecodeFuzzer.cpp:%d: a property does not hold\n", line);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const eng::image::Decoded decoded = eng::image::Decode(bytes);
  if (!decoded.ok) {
    Require(!decoded.error.empty());
    eng::Texture2D kept(2, 2);
    kept.SetPixel(1, 1, {1, 2, 3, 4});
    std::string error;
    Require(!kept.LoadImage(bytes, error) && !error.empty());
    Require(kept.width() == 2 && kept.GetPixel(1, 1) == (eng::Color32{1, 2, 3, 4}));
    return 0;
  }
  Require(decoded.width > 0 && decoded.height > 0);
  Require(decoded.width <= eng::image::MAX_SIDE && decoded.height <= eng::image::MAX_SIDE);
  Require(static_cast<std::int64_t>(decoded.width) * decoded.height <= eng::image::MAX_PIXELS);
  Require(decoded.pixels.size() == static_cast<std::size_t>(decoded.width) * static_cast<std::size_t>(decoded.height) *
                                       static_cast<std::size_t>(eng::BytesPerPixel(decoded.format)));
  // The same path the content loader takes for a texture entry.
  const eng::content::DecodedAsset asset = eng::content::DecodeBytes(eng::ContentType::Texture, "fuzzed", bytes, {});
  Require(asset.ok());
  if (static_cast<std::int64_t>(decoded.width) * decoded.height <= 256 * 256) {
    const eng::Texture2D texture(decoded.width, decoded.height, decoded.format, decoded.pixels);
    const eng::image::Decoded again = eng::image::Decode(texture.EncodeToPNG());
    Require(again.ok && again.width == decoded.width && again.height == decoded.height);
    Require(again.format == decoded.format && again.pixels == decoded.pixels);
  }
  return 0;
}
