#pragma once
// How a currency's panel writes a number: abbreviated ("12.3k"), with group separators
// ("12,345") or plain ("12345"), "0" rather than nothing, and inside the currency's own
// format when it has one ("x{0}" shows x5).
#include <string>
#include <string_view>

#include "game/economy/CurrencyData.h"

namespace VelkGames::UI::Currency {

std::string FormatCurrency(const Systems::Currency::CurrencyData& data, double currency);

// `format` with every "{0}" replaced by `text`; "{{" and "}}" are plain braces. Any other
// placeholder is left as it stands, with a warning naming the format.
std::string FillSpecialFormat(std::string_view format, std::string_view text);

}  // namespace VelkGames::UI::Currency
