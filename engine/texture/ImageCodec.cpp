#include "engine/texture/ImageCodec.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_NO_THREAD_LOCALS
#define STBI_MAX_DIMENSIONS 8192
// Zeroed memory: on a damaged picture the decoder may read parts of its state that the
// file never set (a Huffman table it never defined), and what it then decides must not
// depend on what the memory held before.
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(pointer, size) std::realloc(pointer, size)
#define STBI_FREE(pointer) std::free(pointer)
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STBIW_NO_STDIO  // (kept for readers: the writer below only writes to memory)
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace eng::image {

namespace {

bool LooksLikePng(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return bytes.size() >= 8 && std::equal(SIGNATURE, SIGNATURE + 8, bytes.begin());
}

bool LooksLikeJpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

// Walks a PNG's chunks before the decoder sees it. A chunk that claims more bytes than the
// file still holds is refused: stb_image reserves room for a data chunk's claimed length
// before it reads it, so a few bytes could make it ask for gigabytes. Empty data chunks are
// passed over (a length of 0 is allowed, but the decoder then copies zero bytes into a
// buffer it has not made yet, which is undefined); the bytes are copied only then.
bool PreparePng(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& cleaned, bool& changed,
                std::string& error) {
  changed = false;
  std::size_t at = 8, kept = 0;
  while (at + 8 <= bytes.size()) {
    const std::size_t length = static_cast<std::size_t>(bytes[at]) << 24 | static_cast<std::size_t>(bytes[at + 1]) << 16 |
                               static_cast<std::size_t>(bytes[at + 2]) << 8 | bytes[at + 3];
    const std::size_t remaining = bytes.size() - at - 8;
    if (length > remaining) {
      error = "the PNG picture is damaged (a chunk claims " + std::to_string(length) + " bytes, " +
              std::to_string(remaining) + " remain)";
      return false;
    }
    const bool emptyData = length == 0 && std::equal(bytes.begin() + static_cast<long>(at + 4),
                                                     bytes.begin() + static_cast<long>(at + 8), "IDAT");
    const std::size_t next = std::min(bytes.size(), at + 12 + length);
    if (emptyData) {
      if (!changed) cleaned.reserve(bytes.size());
      cleaned.insert(cleaned.end(), bytes.begin() + static_cast<long>(kept), bytes.begin() + static_cast<long>(at));
      changed = true;
      kept = next;
    }
    at = next;
  }
  if (changed) cleaned.insert(cleaned.end(), bytes.begin() + static_cast<long>(kept), bytes.end());
  return true;
}

// Where a scan's coded data ends: at the next marker that is not a restart. In coded data a
// run of 0xff bytes followed by 0x00 is data, as the decoder reads it.
std::size_t PastCodedData(std::span<const std::uint8_t> bytes, std::size_t at) {
  while (at < bytes.size()) {
    if (bytes[at] != 0xff) {
      ++at;
      continue;
    }
    std::size_t next = at + 1;
    while (next < bytes.size() && bytes[next] == 0xff) ++next;
    if (next >= bytes.size()) return bytes.size();
    const std::uint8_t code = bytes[next];
    if (code != 0 && !(code >= 0xd0 && code <= 0xd7)) return next - 1;
    at = next + 1;
  }
  return at;
}

// stb_image builds each Huffman table without checking that its sixteen code counts add
// up to at most 256 symbols, and writes past the table when they do not: a damaged or
// hostile JPEG could overwrite the decoder's memory. Every table-defining segment is
// checked here first, before and between the scans (progressive pictures define tables
// between scans), by walking the picture's segments and skipping the coded data of each
// scan. Anything that cannot be walked is left to the decoder to refuse.
bool JpegHuffmanTablesFit(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t MAX_SYMBOLS = 256;
  std::size_t at = 2;  // past the start-of-image marker
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xff) {  // the decoder skips stray bytes between segments, and so does this
      ++at;
      continue;
    }
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xff) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xd9) return true;                      // end of image
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // no length
      at += 2;
      continue;
    }
    const std::size_t length = static_cast<std::size_t>(bytes[at + 2]) << 8 | bytes[at + 3];
    const std::size_t body = at + 4, end = at + 2 + length;
    if (marker == 0xc4) {
      // The decoder reads a cut-off segment on, as zeros: so does this.
      for (std::size_t table = body; table < end && table < bytes.size();) {
        std::size_t symbols = 0;
        for (std::size_t i = table + 1; i <= table + 16 && i < bytes.size(); ++i) symbols += bytes[i];
        if (symbols > MAX_SYMBOLS) return false;
        table += 17 + symbols;
      }
    }
    if (length < 2 || end > bytes.size()) return true;
    at = end;
    if (marker == 0xda) at = PastCodedData(bytes, at);
  }
  return true;
}

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* from = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), from, from + size);
}

bool FitsPixels(int width, int height, TextureFormat format, std::span<const std::uint8_t> pixels) {
  return width > 0 && height > 0 &&
         pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                              static_cast<std::size_t>(BytesPerPixel(format));
}

}  // namespace

Decoded Decode(std::span<const std::uint8_t> given) {
  Decoded out;
  std::span<const std::uint8_t> bytes = given;
  std::vector<std::uint8_t> cleaned;
  if (LooksLikePng(given)) {
    bool changed = false;
    if (!PreparePng(given, cleaned, changed, out.error)) return out;
    if (changed) bytes = cleaned;
  }
  const bool png = LooksLikePng(bytes), jpeg = LooksLikeJpeg(bytes);
  if (!png && !jpeg) {
    out.error = bytes.empty() ? "the file is empty" : "it is neither a PNG nor a JPEG picture";
    return out;
  }
  const char* kind = png ? "PNG" : "JPEG";
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    out.error = std::string("the ") + kind + " picture is too large to read";
    return out;
  }
  if (jpeg && !JpegHuffmanTablesFit(bytes)) {
    out.error = "the JPEG picture is damaged (a Huffman table holds more than 256 codes)";
    return out;
  }
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
    out.error = std::string("the ") + kind + " picture's header is damaged (" + stbi_failure_reason() + ")";
    return out;
  }
  if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE ||
      static_cast<std::int64_t>(width) * height > MAX_PIXELS) {
    out.error = std::string("the ") + kind + " picture is " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels, more than a texture may hold";
    return out;
  }
  const bool alpha = channels == 2 || channels == 4;
  const int wanted = alpha ? 4 : 3;
  int gotWidth = 0, gotHeight = 0, gotChannels = 0;
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &gotWidth, &gotHeight, &gotChannels, wanted);
  if (!pixels) {
    out.error = std::string("the ") + kind + " picture is damaged (" + stbi_failure_reason() + ")";
    return out;
  }
  out.ok = true;
  out.width = gotWidth;
  out.height = gotHeight;
  out.format = alpha ? TextureFormat::RGBA32 : TextureFormat::RGB24;
  out.pixels.assign(pixels, pixels + static_cast<std::size_t>(gotWidth) * static_cast<std::size_t>(gotHeight) *
                                         static_cast<std::size_t>(wanted));
  stbi_image_free(pixels);
  return out;
}

std::vector<std::uint8_t> EncodeJpeg(int width, int height, TextureFormat format,
                                     std::span<const std::uint8_t> pixels, int quality) {
  std::vector<std::uint8_t> out;
  if (!FitsPixels(width, height, format, pixels)) return out;
  if (!stbi_write_jpg_to_func(AppendBytes, &out, width, height, BytesPerPixel(format), pixels.data(),
                              std::clamp(quality, 1, 100)))
    out.clear();
  return out;
}

std::vector<std::uint8_t> EncodePng(int width, int height, TextureFormat format,
                                    std::span<const std::uint8_t> pixels) {
  std::vector<std::uint8_t> out;
  if (!FitsPixels(width, height, format, pixels)) return out;
  const int channels = BytesPerPixel(format);
  if (!stbi_write_png_to_func(AppendBytes, &out, width, height, channels, pixels.data(), width * channels))
    out.clear();
  return out;
}

}  // namespace eng::image
