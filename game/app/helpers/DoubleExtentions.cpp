#include "game/app/helpers/DoubleExtentions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "game/app/helpers/ExtentionHelpers.h"

namespace VelkGames::Utility::Extentions {
namespace {

constexpr double LN_1000 = 6.907755278982137;

// Text for the values that have no digits; empty for a finite number.
std::string NonFinite(double num) {
  if (std::isnan(num)) return "NaN";
  if (std::isinf(num)) return num > 0 ? "Infinity" : "-Infinity";
  return {};
}

// The digits of the rounded magnitude, without sign or separators ("0" for zero).
std::string RoundedDigits(double magnitude) {
  char buffer[400];  // the largest double has 309 digits
  std::snprintf(buffer, sizeof buffer, "%.0f", std::round(magnitude));
  return buffer;
}

std::string Grouped(std::string_view digits) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

// The power of 1000 of a number of 1000 or more. The quotient of logarithms can land a hair
// under a whole number for an exact power (a million would read as a thousand thousands), so
// the estimate is checked against the powers themselves.
int PowerOfThousand(double num) {
  int n = static_cast<int>(std::log(num) / LN_1000);
  while (n > 1 && std::pow(1000.0, n) > num) --n;
  while (std::pow(1000.0, n + 1) <= num) ++n;
  return n;
}

// Built by appending rather than as `"-" + text`: GCC 12 at -O3 takes the insertion at the
// front of that concatenation for an overlapping copy and warns (-Wrestrict) where none is.
std::string WithSign(bool negative, std::string_view text) {
  std::string out;
  out.reserve(text.size() + 1);
  if (negative) out.push_back('-');
  out.append(text);
  return out;
}

}  // namespace

std::string DoubleExtentions::FormatN0(double num) {
  if (std::string text = NonFinite(num); !text.empty()) return text;
  const std::string digits = RoundedDigits(std::fabs(num));
  const bool negative = num < 0 && digits != "0";
  return WithSign(negative, Grouped(digits));
}

std::string DoubleExtentions::FormatWhole(double num) {
  if (std::string text = NonFinite(num); !text.empty()) return text;
  const std::string digits = RoundedDigits(std::fabs(num));
  if (digits == "0") return {};
  return WithSign(num < 0, digits);
}

std::string DoubleExtentions::AbbrivateNum(double num) {
  if (std::string text = NonFinite(num); !text.empty()) return text;
  if (num < 1000) return FormatN0(num);
  const int n = PowerOfThousand(num);
  const double v = num / std::pow(1000.0, n);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  std::string_view s(buffer);
  s = s.substr(0, 4);
  while (!s.empty() && s.front() == '.') s.remove_prefix(1);
  while (!s.empty() && s.back() == '.') s.remove_suffix(1);
  const auto& suffixes = ExtentionHelpers::CURRENCY_ABBREVATIONS();
  // Doubles end near 1000^102, far inside the table; the guard keeps a wider type safe.
  const std::string& suffix = suffixes[static_cast<size_t>(std::min<int>(n, int(suffixes.size()))) - 1];
  return std::string(s) + suffix;
}

}  // namespace VelkGames::Utility::Extentions
