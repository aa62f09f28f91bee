// Any text, decoded as the Base64 backup: decoding never crashes, accepts only the exact text
// that encoding gives for its result, and any bytes survive an encode and a decode.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

#include "game/save/Base64.h"

using VelkGames::Systems::Save::Base64;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto decoded = Base64::Decode(text);
  if (decoded.bytes && Base64::Encode(*decoded.bytes) != text) {
    std::fprintf(stderr, "accepted a text that is not the encoding of its bytes\n");
    std::abort();
  }
  if (!decoded.bytes && decoded.error.empty()) std::abort();

  const std::span<const std::uint8_t> bytes(data, size);
  const auto back = Base64::Decode(Base64::Encode(bytes));
  if (!back.bytes || !std::equal(back.bytes->begin(), back.bytes->end(), bytes.begin(), bytes.end())) {
    std::fprintf(stderr, "bytes did not survive an encode and a decode\n");
    std::abort();
  }
  return 0;
}
