// The small parts of the tools: tap sequences, command-line options, the catalogue file and
// the picture canvas.
#include <gtest/gtest.h>

#include "apps/tavron-levels/LevelCatalogue.h"
#include "apps/tavron-levels/PictureCanvas.h"
#include "apps/tavron-levels/ToolArguments.h"
#include "game/bot/TapSequence.h"
#include "tests/tools/ToolTestSupport.h"

namespace tools_test {
namespace {

using namespace VelkGames::Tavron::Bot;
using tavron::levels::CatalogueRead;
using tavron::levels::LevelCatalogue;
using tavron::levels::PictureCanvas;
using tavron::levels::ToolArguments;

// Parsing is all or nothing: the failing cases expect an empty list, so "h3," must not hand back
// the h3 read before the bad comma.
TEST(TapSequence, ParsesHoleNamesBetweenCommas) {
  struct Case {
    const char* text;
    std::vector<std::string> taps;
    bool ok;
  };
  // Blank text is a valid sequence of no taps, but an empty entry beside a comma is an error.
  for (const Case& c : {Case{"", {}, true}, Case{"  \n", {}, true}, Case{"h3,h7", {"h3", "h7"}, true},
                        Case{" h3 ,\n h7 \n", {"h3", "h7"}, true}, Case{"h3,,h7", {}, false}, Case{"h3,", {}, false},
                        Case{",h3", {}, false}}) {
    const TapSequenceParse parsed = ParseTapSequence(c.text);
    EXPECT_EQ(parsed.ok(), c.ok) << c.text;
    EXPECT_EQ(parsed.taps, c.taps) << c.text;
  }
  // Taps are counted from one in the message: the empty entry in "a,,b" is the second.
  EXPECT_EQ(ParseTapSequence("a,,b").error, "tap 2 names no hole");
  EXPECT_EQ(FormatTapSequence(TapsOf({{"a", "b"}, {"c", "d"}})), "a,b,c,d");
}

TEST(ToolArguments, TakesTheOptionsOfItsCommandOnly) {
  // The first list holds options that need a value, the second holds flags that refuse one.
  const ToolArguments::Accepted accepted{{"budget", "taps"}, {"quiet"}};
  std::string error;
  // Covers both spellings of a value, "--budget 50" and "--taps=x,y". With b.json right after
  // --quiet, a flag that swallowed the next argument would lose a positional.
  const auto parsed = ToolArguments::Parse({"a.json", "--budget", "50", "--taps=x,y", "--quiet", "b.json"}, accepted, error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(parsed->positional(), (std::vector<std::string>{"a.json", "b.json"}));
  EXPECT_EQ(parsed->Value("taps"), "x,y");
  EXPECT_TRUE(parsed->Has("quiet"));
  // The numbers are the fallback, then the lowest and highest value accepted.
  EXPECT_EQ(parsed->Number("budget", 1, 1, 100, error), 50);
  EXPECT_EQ(parsed->Number("weight", 2, 1, 100, error), 2);  // not given: the fallback

  struct Bad {
    std::vector<std::string> args;
    const char* error;
  };
  for (const Bad& b : {Bad{{"--speed", "1"}, "unknown option --speed"}, Bad{{"--budget"}, "option --budget needs a value"},
                       Bad{{"--quiet=yes"}, "option --quiet takes no value"}}) {
    EXPECT_FALSE(ToolArguments::Parse(b.args, accepted, error));
    EXPECT_EQ(error, b.error);
  }
  // Parse accepts these, since it only checks that a value is there; the range and the digits are
  // judged when Number is called. 0 and 101 lie just outside 1 to 100.
  for (const char* number : {"0", "101", "ten", "5x", ""}) {
    const auto given = ToolArguments::Parse({"--budget", number}, accepted, error);
    ASSERT_TRUE(given);
    // A bad value gives no number at all, not the fallback of 1, so a typing mistake can't pass
    // for a missing option.
    EXPECT_FALSE(given->Number("budget", 1, 1, 100, error)) << number;
    EXPECT_NE(error.find("--budget"), std::string::npos);
  }
}

TEST(LevelCatalogue, ReadsTheBoardsInOrderBesideIt) {
  TempFolder folder;
  std::string entries;
  // Twelve entries satisfy the rule of more than 10 levels and also expose sorting by name:
  // level_10 and level_11 would then come before level_2, putting level_11 at index 3.
  for (int i = 0; i < 12; ++i) entries += std::string(i ? "," : "") + "{\"file\": \"level_" + std::to_string(i) + ".json\"}";
  const auto file = folder.Write("catalogue.json", "{\"levels\": [" + entries + "]}");
  const CatalogueRead read = LevelCatalogue::Read(file);
  EXPECT_TRUE(read.ok()) << (read.errors.empty() ? "" : read.errors.front());
  ASSERT_EQ(read.levels.size(), 12u);
  // Entries are resolved against the catalogue's own folder. The board files are never written
  // here, so reading the catalogue must not depend on them.
  EXPECT_EQ(read.levels[3].file, folder.path() / "level_3.json");
  EXPECT_EQ(LevelCatalogue::SolutionPath(read.levels[3].file, "level_3"), folder.path() / "solutions" / "level_3.txt");
}

TEST(LevelCatalogue, NamesWhatIsWrongWithACatalogue) {
  TempFolder folder;
  struct Case {
    const char* text;
    const char* message;
  };
  // Only a fragment of each message is compared. Entries are counted from zero, and the last case
  // is well formed but too short a list.
  for (const Case& c : {Case{"{", "is not valid JSON"}, Case{"[]", "\"levels\" list"},
                        Case{R"({"levels": [{"name": "x"}]})", "levels[0]: unknown key 'name'"},
                        Case{R"({"levels": [{"file": "a.json", "time": 3}]})", "unknown key 'time'"},
                        Case{R"({"levels": [{"file": "../a.json"}]})", "levels[0]: '../a.json' leads outside the content folder"},
                        Case{R"({"levels": [{"file": "/etc/passwd"}]})", "levels[0]: '/etc/passwd' is an absolute path"},
                        Case{R"({"levels": [{"file": "a.json"}]})", "needs more than 10"}}) {
    const CatalogueRead read = LevelCatalogue::Read(folder.Write("catalogue.json", c.text));
    // This has to stop the test, because front() on an empty error list is undefined.
    ASSERT_FALSE(read.ok()) << c.text;
    EXPECT_NE(read.errors.front().find(c.message), std::string::npos) << read.errors.front();
  }
  EXPECT_FALSE(LevelCatalogue::Read(folder.path() / "none.json").ok());
}

TEST(PictureCanvas, FillsWhatAShapeCoversAndBlendsItsAlpha) {
  PictureCanvas canvas(10, 10, eng::Color::Black());
  canvas.FillPolygon({{2, 2}, {6, 2}, {6, 6}, {2, 6}}, eng::Color::White());
  canvas.FillCircle({8, 8}, 1, eng::Color(1, 0, 0, 0.5f));
  const auto pixels = canvas.Pixels();
  // Pixels are stored row by row, four channels each in the order red, green, blue, alpha: at(3,
  // 3, 0) reads index 132.
  auto at = [&](int x, int y, int channel) { return pixels[static_cast<size_t>((y * 10 + x) * 4 + channel)]; };
  EXPECT_EQ(at(3, 3, 0), 255);  // inside the square
  EXPECT_EQ(at(7, 3, 0), 0);    // outside it
  EXPECT_EQ(at(8, 8, 1), 0);    // half red over black: no green...
  // The tolerance is wide because the circle's rim crosses this pixel: a quarter disc covers about
  // 0.79 of it, and at half alpha that gives roughly 100.
  EXPECT_NEAR(at(8, 8, 0), 128, 30);  // ...and about half the red
}

// On a clear background (the game's icon) a shape's soft edge keeps its colour and fades in
// cover only; written as it is blended, the edge came out dark.
TEST(PictureCanvas, EdgesOnAClearBackgroundKeepTheirColour) {
  PictureCanvas canvas(10, 10, eng::Color(0, 0, 0, 0));
  // The right side at 5.5 cuts through the middle of pixel 5, which spans 5 to 6, so its alpha
  // should be near 128.
  canvas.FillPolygon({{2, 2}, {5.5f, 2}, {5.5f, 8}, {2, 8}}, eng::Color(1, 0.5f, 0, 1));
  const auto pixels = canvas.Pixels();
  auto at = [&](int x, int y, int channel) { return pixels[static_cast<size_t>((y * 10 + x) * 4 + channel)]; };
  EXPECT_GT(at(5, 4, 3), 40);         // the edge pixel is partly covered...
  EXPECT_LT(at(5, 4, 3), 215);
  EXPECT_EQ(at(5, 4, 0), 255);        // ...in the shape's own colour
  // Half of 255 is 127.5, so either rounding is accepted.
  EXPECT_NEAR(at(5, 4, 1), 128, 1);
  EXPECT_EQ(at(8, 4, 3), 0);
}

TEST(PictureCanvas, RoundedCornersStayWithinTheOutline) {
  const std::vector<eng::Vector2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const auto rounded = PictureCanvas::Rounded(square, 3);
  EXPECT_GT(rounded.size(), square.size());
  for (const auto& p : rounded) {
    EXPECT_GE(p.x, -1e-4f);
    EXPECT_LE(p.x, 10 + 1e-4f);
    EXPECT_GE(p.y, -1e-4f);
    EXPECT_LE(p.y, 10 + 1e-4f);
    // A circular arc of radius 3 passes about 1.24 from the corner, 3 * (sqrt(2) - 1), which
    // leaves room above 1.
    EXPECT_GT(glm::length(p - eng::Vector2(0, 0)), 1.0f);  // the corner itself is cut off
  }
  // With no radius the outline comes back point for point, with no duplicated corners.
  EXPECT_EQ(PictureCanvas::Rounded(square, 0), square);
}

}  // namespace
}  // namespace tools_test
