// Balances as short texts: whole numbers below a thousand, then a value in its power of
// a thousand with that power's suffix, and clear words for what has no digits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/app/helpers/DoubleExtentions.h"

namespace VelkGames::Utility::Extentions {
namespace {

struct Case {
  double number;
  const char* shown;
};

TEST(DoubleExtentionsTest, AbbreviatesByPowersOfAThousand) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const Case c : {
           Case{0, "0"},
           Case{7.4, "7"},
           Case{999, "999"},
           Case{999.5, "1,000"},  // still below 1000, so only rounded
           Case{1000, "1.00k"},
           Case{1234, "1.23k"},
           Case{12345, "12.3k"},
           Case{123456, "123k"},
           Case{999999, "1000k"},
           Case{1e6, "1.00m"},  // an exact power is not read as a thousand thousands
           Case{1.5e6, "1.50m"},
           Case{1e9, "1.00b"},
           Case{1e12, "1.00t"},
           Case{1e15, "1.00q"},
           Case{1e18, "1.00aa"},
           Case{2.5e21, "2.50ab"},
           Case{1e300, "1.00dq"},
           Case{std::numeric_limits<double>::max(), "179ds"},  // the largest power a double reaches
           Case{-5, "-5"},
           Case{-1234.5, "-1,235"},
           Case{-1e9, "-1,000,000,000"},
           Case{-0.2, "0"},
           Case{std::nan(""), "NaN"},
           Case{inf, "Infinity"},
           Case{-inf, "-Infinity"},
       }) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(DoubleExtentions::AbbrivateNum(c.number), c.shown);
  }
}

TEST(DoubleExtentionsTest, WholeNumberFormatsGroupOrNotAndRoundHalvesAwayFromZero) {
  for (const Case c : {Case{0, "0"}, Case{2.5, "3"}, Case{-2.5, "-3"}, Case{1234567, "1,234,567"}, Case{100, "100"},
                       Case{1e20, "100,000,000,000,000,000,000"}}) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(DoubleExtentions::FormatN0(c.number), c.shown);
  }
  for (const Case c : {Case{0, ""}, Case{0.4, ""}, Case{2.5, "3"}, Case{-1234, "-1234"}, Case{1234567, "1234567"}}) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(DoubleExtentions::FormatWhole(c.number), c.shown);
  }
}

}  // namespace
}  // namespace VelkGames::Utility::Extentions
