// The real game in the tavron program: its first level on screen, mouse clicks pushed into
// the window's event queue lifting a screw and sending a plate away, and the autoplay
// winning small boards headless through the same input path.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "tests/backends/sdl/ProgramRunner.h"

namespace program_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// One plate pinned by one screw, and a free hole below it: tap "pin", tap "free", and the
// plate slides up and out. "%ID%" becomes the level's id.
constexpr const char* kTwoTapBoard = R"({
  "id": "%ID%",
  "duration": 300,
  "board": { "width": 6, "height": 8 },
  "holes": [ { "name": "pin", "x": 0.5, "y": 0.5 }, { "name": "free", "x": 0.5, "y": -2.5 } ],
  "plates": [ {
    "name": "red", "colour": "#E04848", "direction": "up", "speed": 8,
    "grid": { "x": -1, "y": 1, "rows": ["###"] },
    "holes": [ { "hole": "pin", "x": 0.5, "y": 0.5 } ] } ],
  "screws": [ { "name": "s1", "hole": "pin" } ]
})";
const eng::Color kRed = FromHex("#E04848");

// A content folder of `count` two-tap boards, "level-00" to ..., with the given solutions.
fs::path TwoTapContent(const std::string& name, int count, const std::map<std::string, std::string>& solutions) {
  const fs::path dir = FreshFolder(name);
  std::string list;
  for (int i = 0; i < count; ++i) {
    const std::string id = "level-0" + std::to_string(i);
    std::string board = kTwoTapBoard;
    board.replace(board.find("%ID%"), 4, id);
    Write(dir / "content" / (id + ".json"), board);
    list += (i ? ", \"" : "\"") + id + ".json\"";
  }
  Write(dir / "content" / "catalogue.json", "{ \"levels\": [" + list + "] }");
  for (const auto& [id, taps] : solutions) Write(dir / "content" / "solutions" / (id + ".txt"), taps);
  return dir;
}

bool CanRunWindowed() { return OnPath("xvfb-run"); }

// The plate colours of the level a first run starts on (catalogue index 1).
std::vector<eng::Color> FirstLevelColours(const fs::path& levels) {
  const auto catalogue = nlohmann::json::parse(std::ifstream(levels / "catalogue.json"), nullptr, true, true);
  const auto& entry = catalogue.at("levels").at(1);
  const std::string file = entry.is_string() ? entry.get<std::string>() : entry.at("file").get<std::string>();
  const auto level = nlohmann::json::parse(std::ifstream(levels / file), nullptr, true, true);
  std::vector<eng::Color> colours;
  for (const auto& plate : level.at("plates")) colours.push_back(FromHex(plate.at("colour").get<std::string>()));
  return colours;
}

// The program finds the repository's levels by itself and shows the first one: its plates
// in their colours on the board, under the level's interface.
TEST(TavronProgram, ScreenshotShowsTheFirstLevelOfTheRepositorysCatalogue) {
  if (!CanRunWindowed()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const fs::path dir = FreshFolder("first-level");
  const ProgramRun run = RunTavron(
      {"--screenshot", (dir / "shot.png").string(), "--after-frames", "90", "--data-dir", (dir / "data").string()},
      dir / "log.txt", true);
  ASSERT_EQ(run.status, 0) << run.output;

  const Picture shot = Picture::Load(dir / "shot.png");
  EXPECT_EQ(shot.width, 540);
  EXPECT_EQ(shot.height, 960);
  const std::vector<eng::Color> colours = FirstLevelColours(fs::path(TAVRON_SOURCE_DIR) / "content" / "levels");
  ASSERT_FALSE(colours.empty());
  for (const eng::Color& colour : colours)
    EXPECT_GT(shot.Count(colour), shot.pixels() / 200) << "a plate colour barely shows";
  const Picture::Histogram histogram = shot.Colours();
  EXPECT_GT(histogram.distinct, 50) << "the picture is nearly blank";
  EXPECT_LT(histogram.commonest, shot.pixels() * 6 / 10) << "one colour fills most of the picture";
  fs::remove_all(dir);
}

// Clicks pushed onto SDL's event queue at the holes' screen points, read back by the window
// like a player's mouse: the screw lifts, is driven into the free hole, and the plate leaves.
TEST(TavronProgram, ClicksInTheWindowLiftTheScrewAndSendThePlateAway) {
  if (!CanRunWindowed()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const fs::path dir = TwoTapContent("clicks", 2, {});
  const ProgramRun run = RunTavron({"--content", (dir / "content").string(), "--script", "pin,free", "--screenshot",
                                    (dir / "after.png").string(), "--after-frames", "30"},
                                   dir / "log.txt", true);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("screw s1 lifted"));
  EXPECT_THAT(run.output, HasSubstr("screw s1 driven into free"));
  EXPECT_THAT(run.output, HasSubstr("plate red left the board"));
  EXPECT_THAT(run.output, HasSubstr("level 1 (level-01): won"));
  const Picture after = Picture::Load(dir / "after.png");
  EXPECT_LT(after.Count(kRed), after.pixels() / 1000) << "the plate still shows";
  fs::remove_all(dir);
}

// A click on the level's settings button opens the settings pop-up over the board: the white
// card with its switches, two of them on (sound and music) in the accent colour. The game runs
// with SDL's disk sound driver, as a machine without a sound card would play it.
TEST(TavronProgram, AClickOnTheSettingsButtonOpensTheSettings) {
  if (!CanRunWindowed()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const fs::path dir = TwoTapContent("settings", 2, {});
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (dir / "audio.raw").c_str(), 1);
  const ProgramRun run = RunTavron({"--content", (dir / "content").string(), "--open-settings", "--screenshot",
                                    (dir / "settings.png").string(), "--after-frames", "40"},
                                   dir / "log.txt", true);
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("settings button clicked"));
  const Picture shot = Picture::Load(dir / "settings.png");
  EXPECT_GT(shot.Count(eng::Color::White()), shot.pixels() / 8) << "the card";
  const eng::Color accent{0.263f, 0.220f, 0.792f, 1};
  EXPECT_GT(shot.Count(accent), 2000) << "two switches on";
  EXPECT_GT(fs::file_size(dir / "audio.raw"), 10000u) << "the music played";
  fs::remove_all(dir);
}

// The script's taps start the level (a screw lifted and put back), then the Hint button takes
// a click: the level's one move is hinted, and the hint is free, so nothing is refused.
TEST(TavronProgram, AScriptCanClickTheHintButtonOnceTheLevelIsPlayed) {
  const fs::path dir = TwoTapContent("hint", 2, {});
  const ProgramRun run = RunTavron({"--headless", "--content", (dir / "content").string(), "--script", "pin,pin",
                                    "--press-hint"},
                                   dir / "log.txt", false);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("screw s1 back into pin"));
  EXPECT_THAT(run.output, HasSubstr("hint button clicked"));
  fs::remove_all(dir);
}

TEST(TavronProgram, AutoplayWinsEveryLevelHeadlessAndSaysHowLongEachTook) {
  const fs::path dir = TwoTapContent("autoplay", 3, {{"level-01", "pin,free"}, {"level-02", "pin, free\n"}});
  const ProgramRun run = RunTavron({"--headless", "--autoplay", "--content", (dir / "content").string()},
                                   dir / "log.txt", false);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, testing::ContainsRegex(R"(level 1 \(level-01\): won in [0-9.]+ s of game time \(2 taps\))"));
  EXPECT_THAT(run.output, testing::ContainsRegex(R"(level 2 \(level-02\): won in [0-9.]+ s of game time \(2 taps\))"));
  EXPECT_THAT(run.output, HasSubstr("autoplay: 2 of 2 levels won"));
  EXPECT_THAT(run.output, Not(HasSubstr("level-00"))) << "the sandbox at index 0 is not played";
  fs::remove_all(dir);
}

TEST(TavronProgram, AutoplayStopsAtTheFirstLevelItCannotWin) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> solutions;
    const char* says;
  };
  const Case cases[] = {
      {"no-solution", {}, "level-01.txt: no stored solution"},
      {"empty-file", {{"level-01", " \n"}}, "the stored solution of 'level-01' holds no taps"},
      {"unknown-hole", {{"level-01", "pin,nowhere"}}, "tap 2: the board has no hole named 'nowhere'"},
      {"broken-file", {{"level-01", "pin,,free"}}, "level-01.txt: "},
      {"not-winning", {{"level-01", "pin,pin"}}, "the level was still open 30 s after the last tap"},
  };
  for (const Case& c : cases) {
    const fs::path dir = TwoTapContent(c.name, 3, c.solutions);
    const ProgramRun run = RunTavron({"--headless", "--autoplay", "--content", (dir / "content").string()},
                                     dir / "log.txt", false);
    EXPECT_EQ(run.status, 1) << c.name << "\n" << run.output;
    EXPECT_THAT(run.output, HasSubstr(c.says)) << c.name;
    EXPECT_THAT(run.output, HasSubstr("autoplay: 0 of 2 levels won")) << c.name;
    EXPECT_THAT(run.output, Not(HasSubstr("level 2 "))) << c.name;
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace program_test
