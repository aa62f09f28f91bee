/*
 * Turns bytes into Base64 text and back, three bytes to four characters, through one alphabet and
 * a reverse table built from it at compile time. Decoding stops at the first fault and returns its
 * reason with no bytes.
 */
#include "game/save/Base64.h"

#include <array>

namespace VelkGames::Systems::Save {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotBase64 = -1;

// Indexed by the character's unsigned value, so bytes above 127 are valid indexes too and read as
// not allowed.
constexpr std::array<int, 256> MakeReverse() {
  std::array<int, 256> reverse{};
  for (int& value : reverse) value = kNotBase64;
  for (int i = 0; i < 64; ++i) reverse[static_cast<unsigned char>(kAlphabet[i])] = i;
  return reverse;
}
constexpr std::array<int, 256> kReverse = MakeReverse();

Base64::Decoded Fail(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
  std::string text;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group = (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += kAlphabet[(group >> 6) & 63];
    text += kAlphabet[group & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One byte left, 0x4D, becomes 0x4D0000: its six-bit parts 19 and 16 give "TQ", and "==" fills
    // the group.
    std::uint32_t group = std::uint32_t(bytes[i]) << 16;
    if (rest == 2) group |= std::uint32_t(bytes[i + 1]) << 8;
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

Base64::Decoded Base64::Decode(std::string_view text) {
  if (text.size() % 4 != 0)
    return Fail("Base64 text of " + std::to_string(text.size()) + " characters is not a whole number of 4-character groups");
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (size_t start = 0; start < text.size(); start += 4) {
    const bool lastGroup = start + 4 == text.size();
    int padding = 0;
    std::uint32_t group = 0;
    for (size_t k = 0; k < 4; ++k) {
      const unsigned char c = static_cast<unsigned char>(text[start + k]);
      // Padding may stand only in the last two places of the last group; it shifts in six zero
      // bits so the bytes keep their positions.
      if (c == '=' && lastGroup && k >= 2) {
        ++padding;
        group <<= 6;
        continue;
      }
      // Once padding has begun, a further data character is refused, as in "TQ=A".
      if (padding > 0 || kReverse[c] == kNotBase64)
        return Fail("character " + std::to_string(start + k) + " of the Base64 text is not allowed there");
      group = (group << 6) | static_cast<std::uint32_t>(kReverse[c]);
    }
    // The bits that padding leaves over must be zero, or two texts would give one result.
    if ((padding == 1 && (group & 0xFF) != 0) || (padding == 2 && (group & 0xFFFF) != 0))
      return Fail("the last Base64 group has bits set beyond its data");
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
    if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(group));
  }
  return {std::move(bytes), {}};
}

}  // namespace VelkGames::Systems::Save
