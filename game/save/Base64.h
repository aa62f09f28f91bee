#pragma once
// Base64 of RFC 4648: the standard alphabet, '=' padding, no line breaks. Decoding is
// strict (no whitespace, padding only at the end, unused bits zero), so every text it
// accepts is exactly what Encode gives for the bytes it returns.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace VelkGames::Systems::Save {

class Base64 {
 public:
  static std::string Encode(std::span<const std::uint8_t> bytes);

  struct Decoded {
    std::optional<std::vector<std::uint8_t>> bytes;  // empty optional when the text is not Base64
    std::string error;                               // what is wrong, and where
  };
  static Decoded Decode(std::string_view text);
};

}  // namespace VelkGames::Systems::Save
