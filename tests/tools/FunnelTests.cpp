// The level funnel: the game's analytics lines read back per level, damaged lines named by
// file and line, and the lines a headless game writes while it plays.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include <nlohmann/json.hpp>

#include "game/bot/TapSequencePlayer.h"
#include "tests/tools/ToolTestSupport.h"

namespace funnel_tests {
namespace {

using namespace tools_test;
using nlohmann::json;

// The rows of `funnel --json`, by "level levelId".
std::map<std::string, json> FunnelRows(const ToolRun& run) {
  std::map<std::string, json> rows;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    const json row = json::parse(line);
    rows[std::to_string(row["level"].get<int>()) + " " + row["levelId"].get<std::string>()] = row;
  }
  return rows;
}

TEST(Funnel, CountsStartsWinsLossesReasonsAndMedianTimesPerLevelAndBoard) {
  TempFolder folder;
  const auto log = folder.Write("analytics.jsonl", R"({"event":"level_started","level":1,"fields":{"levelId":"level_001","gameTime":1}}
{"event":"level_completed","level":1,"fields":{"levelId":"level_001","seconds":4}}
{"event":"level_started","level":2,"fields":{"levelId":"level_002","gameTime":10}}
{"event":"level_failed","level":2,"fields":{"levelId":"level_002","reason":"out_of_space","seconds":3}}
{"event":"level_started","level":2,"fields":{"levelId":"level_002","gameTime":20}}
{"event":"level_started","level":2,"fields":{"levelId":"level_002","resumed":true}}
{"event":"level_failed","level":2,"fields":{"levelId":"level_002","reason":"out_of_time","seconds":60}}
{"event":"level_started","level":2,"fields":{"levelId":"level_002","gameTime":100}}
{"event":"level_completed","level":2,"fields":{"levelId":"level_002","gameTime":109}}
{"event":"level_started","level":2,"fields":{"levelId":"level_001","gameTime":120}}

{"event":"interstitial_shown","level":3,"fields":{}}
{"event":"level_started","level":3}
)");
  const ToolRun run = Tool({"funnel", log.string(), "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const auto rows = FunnelRows(run);
  ASSERT_EQ(rows.size(), 4u) << run.out;

  const json& first = rows.at("1 level_001");
  EXPECT_EQ(first["starts"], 1);
  EXPECT_EQ(first["wins"], 1);
  EXPECT_EQ(first["medianWonSeconds"], 4.0);

  // Three attempts (the resumed start is not a fourth); the win without a time taken is
  // timed from its start's game time, 9 s.
  const json& second = rows.at("2 level_002");
  EXPECT_EQ(second["starts"], 3);
  EXPECT_EQ(second["resumes"], 1);
  EXPECT_EQ(second["wins"], 1);
  EXPECT_EQ(second["losses"], 2);
  EXPECT_EQ(second["unfinished"], 0);
  EXPECT_EQ(second["reasons"], (json{{"out_of_space", 1}, {"out_of_time", 1}}));
  EXPECT_EQ(second["medianSeconds"], 9.0);
  EXPECT_EQ(second["medianWonSeconds"], 9.0);

  // A replay of the first board at the highest level reached stays apart from level 2's board.
  EXPECT_EQ(rows.at("2 level_001")["unfinished"], 1);
  const json& unnamed = rows.at("3 ");
  EXPECT_EQ(unnamed["starts"], 1);
  EXPECT_TRUE(unnamed["medianSeconds"].is_null());

  const ToolRun table = Tool({"funnel", log.string()});
  EXPECT_NE(table.out.find("out_of_space 1, out_of_time 1"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("12 lines read from 1 file, 1 other events passed over"), std::string::npos) << table.out;
}

TEST(Funnel, NamesEachDamagedLineByFileAndLineAndCountsTheRest) {
  struct Case {
    std::string line;
    const char* says;
  };
  const Case cases[] = {
      {R"({"event":"level_started","level":1)", "not a JSON line"},
      {"\xff\xfe garbage", "not a JSON line"},
      {std::string(20, '[') + std::string(20, ']'), "not a JSON line"},
      {"[1, 2]", "not a JSON object"},
      {R"({"level":1})", "no \"event\" name"},
      {R"({"event":"level_started","level":"one"})", "\"level\" is not a level number"},
      {R"({"event":"level_started","level":-1})", "\"level\" is not a level number"},
      {R"({"event":"level_started","level":99999999999})", "\"level\" is not a level number"},
      {R"({"event":"level_failed","level":1,"fields":[]})", "\"fields\" is not an object"},
      {R"({"event":"level_failed","level":1,"fields":{"seconds":-2}})", "\"seconds\" is not a time of 0 or more"},
      {R"({"event":"level_failed","level":1,"fields":{"reason":5}})", "\"reason\" is not text"},
      {R"({"event":"level_failed","level":1,"fields":{"levelId":7}})", "\"levelId\" is not text"},
      {R"({"event":"level_started","level":1,"fields":{"resumed":"yes"}})", "\"resumed\" is not true or false"},
      {std::string(70 * 1024, 'x'), "longer than 65536 bytes"},
  };
  const std::string good = R"({"event":"level_started","level":1,"fields":{"levelId":"a"}})";
  std::string text = good + "\n";
  for (const Case& c : cases) text += c.line + "\n";
  text += R"({"event":"level_completed","level":1,"fields":{"levelId":"a","seconds":2}})";  // no newline: cut short
  TempFolder folder;
  const auto log = folder.Write("analytics.jsonl", text);

  const ToolRun run = Tool({"funnel", log.string(), "--json"});
  EXPECT_EQ(run.status, 1) << "damaged lines make the run fail, the report still comes";
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string expected = log.string() + ":" + std::to_string(i + 2) + ": " + cases[i].says;
    EXPECT_NE(run.err.find(expected), std::string::npos) << "expected: " << expected << "\n" << run.err.substr(0, 2000);
  }
  const auto rows = FunnelRows(run);
  ASSERT_EQ(rows.count("1 a"), 1u) << run.out;
  EXPECT_EQ(rows.at("1 a")["starts"], 1);
  EXPECT_EQ(rows.at("1 a")["wins"], 1);
}

TEST(Funnel, RefusesFilesItCannotRead) {
  TempFolder folder;
  const ToolRun none = Tool({"funnel"});
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.err.find("name one or more analytics files"), std::string::npos) << none.err;
  const ToolRun missing = Tool({"funnel", (folder.path() / "missing.jsonl").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
  const ToolRun directory = Tool({"funnel", folder.path().string()});
  EXPECT_EQ(directory.status, 2);
  EXPECT_NE(directory.err.find("is a folder"), std::string::npos) << directory.err;
}

// The headless game with its analytics switched on: every level it plays is reported as the
// game reports it, and the funnel counts what was played.
TEST(Funnel, ReadsWhatAHeadlessGameWroteWhileItPlayed) {
  using namespace VelkGames::Tavron::Bot;
  TempFolder folder;
  const auto log = folder.path() / "analytics.jsonl";
  std::vector<PlayReport> reports;
  {
    HeadlessGame game(HeadlessGame::Options{.frameSeconds = HeadlessGame::FAST_FRAME_SECONDS, .analyticsFile = log});
    reports.push_back(PlayTaps(game, Parse(kTwoScrewBoard), {"a", "left", "b", "right"}));
    reports.push_back(PlayTaps(game, Parse(kDeadEndBoard), {"a", "ahead"}));
    reports.push_back(PlayTaps(game, Parse(kTwoScrewBoard), {"a", "left"}));
  }
  ASSERT_EQ(reports[0].outcome, Outcome::Won);
  ASSERT_EQ(reports[1].outcome, Outcome::FailedOutOfSpace);
  ASSERT_EQ(reports[2].outcome, Outcome::Unfinished);

  const ToolRun run = Tool({"funnel", log.string(), "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rows = FunnelRows(run);
  ASSERT_EQ(rows.size(), 3u) << run.out;
  const json& won = rows.at("1 two-screw");
  EXPECT_EQ(won["wins"], 1);
  // From the first touch to the win; the play's own time runs on to the board's rest.
  EXPECT_GT(won["medianWonSeconds"].get<double>(), 0.5);
  EXPECT_LE(won["medianWonSeconds"].get<double>(), reports[0].time + 0.1);
  const json& lost = rows.at("2 dead-end");
  EXPECT_EQ(lost["losses"], 1);
  EXPECT_EQ(lost["reasons"], (json{{"out_of_space", 1}}));
  // Numbered by the highest level reached: the win moved it on, the loss did not.
  EXPECT_EQ(rows.at("2 two-screw")["unfinished"], 1);
}

#ifdef TAVRON_PROGRAM
// The game itself, headless, playing the first levels of the catalogue by their stored
// solutions into a data folder kept for it: its analytics read back by the funnel give the
// levels it says it won, each once.
TEST(Funnel, CountsTheGamesOwnAutoplayOfTheCatalogue) {
  TempFolder folder;
  const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + TAVRON_PROGRAM +
                              "' --headless --autoplay --levels 3 --content '" TAVRON_SOURCE_DIR "/content' --data-dir '" +
                              (folder.path() / "data").string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  ASSERT_EQ(pclose(pipe), 0) << output;

  const std::regex wonLine(R"(level (\d+) \(([^)]+)\): won in ([0-9.]+) s of game time)");
  std::map<std::string, double> won;
  for (auto it = std::sregex_iterator(output.begin(), output.end(), wonLine); it != std::sregex_iterator(); ++it)
    won[(*it)[1].str() + " " + (*it)[2].str()] = std::stod((*it)[3].str());
  ASSERT_EQ(won.size(), 3u) << output;

  const ToolRun run = Tool({"funnel", (folder.path() / "data" / "analytics.jsonl").string(), "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rows = FunnelRows(run);
  ASSERT_EQ(rows.size(), won.size()) << run.out;
  for (const auto& [key, seconds] : won) {
    ASSERT_EQ(rows.count(key), 1u) << key << "\n" << run.out;
    const json& row = rows.at(key);
    EXPECT_EQ(row["starts"], 1) << key;
    EXPECT_EQ(row["wins"], 1) << key;
    EXPECT_EQ(row["losses"], 0) << key;
    EXPECT_NEAR(row["medianWonSeconds"].get<double>(), seconds, 0.5) << key;
  }
}
#endif

}  // namespace
}  // namespace funnel_tests
