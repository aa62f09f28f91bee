/*
 * Turns a balance into panel text in two steps: the number is written in the style the currency's
 * flags choose, then set into the currency's own format if that is not blank.
 */
#include "game/economy/CurrencyFormat.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/Log.h"
#include "game/app/helpers/DoubleExtentions.h"

namespace VelkGames::UI::Currency {

namespace {
using Utility::Extentions::DoubleExtentions;

// Empty text counts as blank too, since all_of holds for an empty range.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

std::string FillSpecialFormat(std::string_view format, std::string_view text) {
  std::string out;
  bool warned = false;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // Doubled braces are tested before the placeholder, so "{{0}}" gives a literal "{0}", while
    // "{{{0}}}" with 5 gives "{5}".
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out.push_back(c);
      ++i;
      continue;
    }
    if (format.substr(i, 3) == "{0}") {
      out.append(text);
      i += 2;
      continue;
    }
    if ((c == '{' || c == '}') && !warned) {
      eng::Log::Warning("Currency format \"{0}\" has a brace that is not \"{{0}}\"; it is shown as it stands.", format);
      warned = true;
    }
    out.push_back(c);
  }
  return out;
}

std::string FormatCurrency(const Systems::Currency::CurrencyData& data, double currency) {
  std::string text;
  if (data.WillAbbrivate()) text = DoubleExtentions::AbbrivateNum(currency);
  else if (data.WillFormat()) text = DoubleExtentions::FormatN0(currency);
  else text = DoubleExtentions::FormatWhole(currency);
  // Filled in before the special format, so "x{0}" gives "x0" and not a bare "x".
  if (IsBlank(text)) text.assign(1, '0');  // not `= "0"`, which GCC 12 at -O3 takes for an overlapping copy
  if (!IsBlank(data.SpecialFormat())) text = FillSpecialFormat(data.SpecialFormat(), text);
  return text;
}

}  // namespace VelkGames::UI::Currency
