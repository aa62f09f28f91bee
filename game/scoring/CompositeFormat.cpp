/*
 * Walks the format once from left to right, copying plain characters and handing the inside of
 * each placeholder to Fill. Fill picks the number and its padding, and returns nothing when it
 * cannot read the placeholder. A fault does not end the walk unless a brace is never closed;
 * faults are gathered into one warning at the end.
 */
#include "game/scoring/CompositeFormat.h"

#include <charconv>
#include <optional>
#include <vector>

#include "engine/platform/Log.h"

namespace VelkGames::MatchGame::UI {

namespace {

std::optional<int> ParseCount(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number from 0 up: "2x", "-1" and an empty text are refused.
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

std::string Padded(long long number, int digits) {
  // Negating as unsigned keeps the smallest long long from overflowing. With two digits, -5
  // becomes "5", then "05", then "-05".
  std::string magnitude = std::to_string(number < 0 ? -static_cast<unsigned long long>(number)
                                                    : static_cast<unsigned long long>(number));
  if (static_cast<int>(magnitude.size()) < digits) magnitude.insert(0, digits - magnitude.size(), '0');
  return number < 0 ? "-" + magnitude : magnitude;
}

// The text for one placeholder's inside ("0", "1:D2"), or none when it cannot be filled.
std::optional<std::string> Fill(std::string_view inside, const std::vector<long long>& numbers) {
  const size_t colon = inside.find(':');
  const std::optional<int> index = ParseCount(inside.substr(0, colon));
  if (!index || *index >= static_cast<int>(numbers.size())) return std::nullopt;
  const long long number = numbers[static_cast<size_t>(*index)];
  if (colon == std::string_view::npos) return std::to_string(number);
  const std::string_view formatCode = inside.substr(colon + 1);
  if (formatCode.empty() || (formatCode[0] != 'D' && formatCode[0] != 'd')) return std::nullopt;
  // A bare "D" asks for no padding.
  const std::optional<int> digits = formatCode.size() == 1 ? std::optional<int>(0) : ParseCount(formatCode.substr(1));
  if (!digits || *digits > 64) return std::nullopt;
  return Padded(number, *digits);
}

}  // namespace

std::string CompositeFormat(std::string_view format, std::initializer_list<long long> numbers) {
  const std::vector<long long> values(numbers);
  std::string out;
  out.reserve(format.size() + 8);
  bool faulty = false;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // Doubled braces are taken before placeholders, so "{{0}}" comes out as "{0}" and fills
    // nothing.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c != '{') {
      // A lone closing brace is kept in the text but counts as a fault.
      faulty |= c == '}';
      out += c;
      continue;
    }
    const size_t close = format.find('}', i);
    if (close == std::string_view::npos) {
      faulty = true;
      out.append(format.substr(i));
      break;
    }
    const std::string_view placeholder = format.substr(i, close - i + 1);
    if (std::optional<std::string> filled = Fill(placeholder.substr(1, placeholder.size() - 2), values)) {
      out += *filled;
    } else {
      faulty = true;
      out.append(placeholder);
    }
    // The loop's own step then moves past the closing brace.
    i = close;
  }
  if (faulty) eng::Log::Warning("The text format \"{0}\" has a placeholder that cannot be filled.", format);
  return out;
}

}  // namespace VelkGames::MatchGame::UI
