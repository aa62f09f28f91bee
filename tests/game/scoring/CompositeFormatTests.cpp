// Filling the panels' text formats with whole numbers.
#include <gtest/gtest.h>

#include "game/scoring/CompositeFormat.h"
#include "tests/game/save/SpineTestSupport.h"

namespace {

using VelkGames::MatchGame::UI::CompositeFormat;

// Runs a table of formats through CompositeFormat with two numbers each and checks both the
// resulting text and whether a warning was logged.
TEST(CompositeFormatTest, PlaceholdersAreFilledAndWhatCannotBeFilledStaysAndIsReported) {
  struct Case {
    const char* format;
    long long first, second;
    const char* filled;
    bool reported;
  };
  // D2 sets a least width and cuts nothing, so 125 stays 125; the sign is not counted, so -5 under
  // D3 gives -005. Doubled braces become single ones without a warning.
  const Case cases[] = {
      {"{0:D2}:{1:D2}", 5, 7, "05:07", false},  {"{0:D2}:{1:D2}", 125, 0, "125:00", false},
      {"x{0}", 3, 0, "x3", false},               {"{1}{0}", 1, 2, "21", false},
      {"{0:D3}", -5, 0, "-005", false},          {"{{0}} is {0}", 4, 0, "{0} is 4", false},
      {"{2}", 1, 2, "{2}", true},                {"{0:X}", 1, 2, "{0:X}", true},
      {"{0", 1, 2, "{0", true},                  {"a}b", 1, 2, "a}b", true},
  };
  eng::Log::SetFilterLogType(eng::LogType::Warning);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // A new recorder for each case keeps one case's warning from counting for the next.
    spine_test::LogRecorder log;
    EXPECT_EQ(CompositeFormat(c.format, {c.first, c.second}), c.filled);
    EXPECT_EQ(log.CountOf(eng::LogType::Warning) > 0, c.reported) << log.Dump();
  }
}

}  // namespace
