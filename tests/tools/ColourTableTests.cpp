/*
 * Measures how far apart plate colours stay, with normal sight and without red, green or blue
 * cones. Board builds the text of a small level; the spread tests hand it to Parse, while the
 * command tests write it into a TempFolder and run Tool on the file. Those runs are judged by exit
 * status and by pieces of their output. The palette test needs no board: it goes through all pairs
 * of palette colours under each kind of sight.
 */
#include <fmt/format.h>

#include <cmath>

#include "ToolTestSupport.h"
#include "apps/tavron-levels/PlateColourSpread.h"
#include "engine/graphics/ColourDifference.h"
#include "game/puzzle/board/PlatePalette.h"

using namespace tools_test;
using tavron::levels::PlateColourSpread;

namespace {

// Plates of the given colours side by side, each pinned by one screw.
std::string Board(const std::vector<std::pair<std::string, std::string>>& plates) {
  std::string holes, plateList, screws;
  for (size_t i = 0; i < plates.size(); ++i) {
    // Plate 0 is centred on -2.5 and each further one lies a unit to the right, its single cell
    // starting half a unit left of its hole. A board 7 wide runs from -3.5 to 3.5, so six plates
    // fit; a seventh would span 3 to 4 and stick out.
    const float x = -2.5f + float(i);
    const std::string comma = i ? "," : "";
    holes += fmt::format(R"({}{{"name": "h{}", "x": {}, "y": 0}})", comma, i, x);
    plateList += fmt::format(
        R"({}{{"name": "{}", "colour": "{}", "direction": "up", "grid": {{"x": {}, "y": 0.5, "rows": ["#"]}},
           "holes": [{{"hole": "h{}", "x": {}, "y": 0}}]}})",
        comma, plates[i].first, plates[i].second, x - 0.5f, i, x);
    screws += fmt::format(R"({}{{"name": "s{}", "hole": "h{}"}})", comma, i, i);
  }
  // The id is "colours" whatever the plates, and the table test looks for it as the row's name.
  // Doubled braces stand for literal ones in fmt.
  return fmt::format(R"({{"id": "colours", "duration": 60, "board": {{"width": 7, "height": 8}},
    "holes": [{}, {{"name": "free", "x": 0, "y": -3}}], "plates": [{}], "screws": [{}]}})",
                     holes, plateList, screws);
}

}  // namespace

TEST(PlateColourSpread, FindsTheClosestPairForEachWayOfSeeing) {
  // A red and an olive green on a red-green confusion line: plain with normal sight, nearly
  // one colour without green cones, much closer without red ones, still apart without blue
  // ones. The fourth plate repeats the red: the same colour, no pair at all.
  const auto spread = PlateColourSpread::Of(
      Parse(Board({{"red", "#CC4020"}, {"green", "#6E8A20"}, {"blue", "#3050D0"}, {"red2", "#CC4020"}})));
  EXPECT_EQ(spread.colours, 3);
  const auto& normal = spread.For(eng::Vision::Normal);
  const auto& deutan = spread.For(eng::Vision::Deuteranopia);
  const auto& protan = spread.For(eng::Vision::Protanopia);
  const auto& tritan = spread.For(eng::Vision::Tritanopia);
  EXPECT_GT(normal.difference, 25);
  EXPECT_LT(deutan.difference, 5);
  EXPECT_LT(protan.difference, normal.difference / 2);
  // red2 has the same colour as red, so either could name the pair; the plate that comes first in
  // the file is expected.
  for (const auto* lost : {&deutan, &protan}) {
    EXPECT_EQ(lost->first, "red");
    EXPECT_EQ(lost->second, "green");
  }
  EXPECT_GT(tritan.difference, 15);
  EXPECT_DOUBLE_EQ(spread.Smallest(), std::min(deutan.difference, protan.difference));
}

TEST(PlateColourSpread, OneColourHasNothingToConfuse) {
  const auto spread = PlateColourSpread::Of(Parse(Board({{"a", "#E8115E"}, {"b", "#E8115E"}})));
  EXPECT_EQ(spread.colours, 1);
  // With no pair to measure the smallest difference is infinite, which stays above any limit,
  // where a zero would read as a perfect clash.
  EXPECT_TRUE(std::isinf(spread.Smallest()));
}

TEST(ColoursCommand, PrintsTheTableAndFailsABoardUnderTheLimit) {
  TempFolder folder;
  const auto close = folder.Write("close.json", Board({{"red", "#CC4020"}, {"green", "#6E8A20"}}));
  const auto apart = folder.Write("apart.json", Board({{"red", "#E8115E"}, {"cyan", "#2CC9FC"}}));

  const ToolRun table = Tool({"colours", apart.string(), close.string()});
  EXPECT_EQ(table.status, tavron::levels::EXIT_OK) << table.err;
  EXPECT_NE(table.out.find("| level | colours | normal | protanopia | deuteranopia | tritanopia | closest pair |"),
            std::string::npos)
      << table.out;
  EXPECT_NE(table.out.find("| colours | 2 |"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("**smallest**"), std::string::npos) << table.out;

  // Without green cones this red and green differ by less than 5, as the first test shows, so a
  // limit of 10 fails the run. The red and cyan board passes the same limit alone.
  const ToolRun limited = Tool({"colours", apart.string(), close.string(), "--limit", "10"});
  EXPECT_EQ(limited.status, tavron::levels::EXIT_FAILED);
  EXPECT_NE(limited.err.find("red and green are"), std::string::npos) << limited.err;
  EXPECT_EQ(Tool({"colours", apart.string(), "--limit", "10"}).status, tavron::levels::EXIT_OK);
  EXPECT_EQ(Tool({"colours"}).status, tavron::levels::EXIT_USAGE);
}

TEST(VisionCommand, RefusesAnUnknownVisionAndAnUnreadablePicture) {
  TempFolder folder;
  const auto notPicture = folder.Write("not.png", "plain text");
  const auto out = (folder.path() / "out.png").string();
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // The picture is plain text in all three cases, so the first and last also show that a wrong
  // --as and a missing output path are reported ahead of it.
  const Case cases[] = {
      {{"vision", notPicture.string(), out, "--as", "greenish"}, "--as takes"},
      {{"vision", notPicture.string(), out, "--as", "deuteranopia"}, "cannot read the picture"},
      {{"vision", notPicture.string(), "--as", "deuteranopia"}, "give IN.png OUT.png"},
  };
  for (const Case& c : cases) {
    const ToolRun run = Tool(c.args);
    EXPECT_EQ(run.status, tavron::levels::EXIT_USAGE) << c.mentions;
    EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
  }
  // The second case gets as far as reading the picture, and even then no output file is left
  // behind.
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(PlatePalette, AnyTwoColoursStayApartForEveryoneAndWearDifferentPatterns) {
  // Generated boards may draw any of the palette's colours together, so every pair counts.
  using VelkGames::Tavron::Board::PlatePalette;
  const auto& colours = PlatePalette::Colours();
  for (eng::Vision vision : eng::ColourVision::ALL)
    for (size_t i = 0; i < colours.size(); ++i)
      for (size_t j = i + 1; j < colours.size(); ++j) {
        // Both colours pass through the same simulated sight before they are compared, so the
        // limit of 10 applies to what that viewer sees.
        auto seen = [&](size_t k) { return eng::ColourVision::Simulate(PlatePalette::ColourOf(colours[k]), vision); };
        EXPECT_GE(eng::ColourDifference::Between(seen(i), seen(j)), 10)
            << colours[i].name << " / " << colours[j].name << ", " << eng::ColourVision::Name(vision);
      }
  for (size_t i = 0; i < colours.size(); ++i) {
    EXPECT_NE(colours[i].pattern, VelkGames::Tavron::Board::PlatePattern::None) << colours[i].name;
    // Stops the test if the colour is not found, since the next line dereferences the result.
    ASSERT_TRUE(PlatePalette::Find(PlatePalette::ColourOf(colours[i])));
    EXPECT_EQ(PlatePalette::Find(PlatePalette::ColourOf(colours[i]))->name, colours[i].name);
    for (size_t j = i + 1; j < colours.size(); ++j) {
      EXPECT_NE(colours[i].pattern, colours[j].pattern) << colours[i].name << " / " << colours[j].name;
      EXPECT_NE(colours[i].code, colours[j].code);
    }
  }
}
