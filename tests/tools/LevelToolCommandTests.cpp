// The tavron-levels commands run in-process: what they print and the exit status they give.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "apps/tavron-levels/LevelTool.h"
#include "tests/tools/ToolTestSupport.h"

namespace tools_test {
namespace {

using tavron::levels::EXIT_FAILED;
using tavron::levels::EXIT_OK;
using tavron::levels::EXIT_USAGE;

// Runs the command line tool through Tool and holds it to its exit status and to fragments of its
// two output streams; which stream a message lands on is part of what is tested. GoogleTest builds
// a new fixture for each test, so the files one test writes into its folder never reach another.
// Two boards are on disk before a test body starts, one that can be won and one that cannot. Tests
// add catalogues, taps and a "solutions" folder beside them, where the tool looks for a level's
// stored solution under the level file's name. Members initialise in declaration order, so the
// folder has to stay above the two paths written into it.
class LevelToolCommand : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string twoScrew = folder.Write("two-screw.json", kTwoScrewBoard).string();
  std::string unwinnable = folder.Write("unwinnable.json", kUnwinnableBoard).string();
};

// Help that was asked for goes to the output with EXIT_OK, while the usage errors of the next test
// go to the error text.
TEST_F(LevelToolCommand, HelpNamesEveryCommand) {
  const ToolRun run = Tool({"--help"});
  EXPECT_EQ(run.status, EXIT_OK);
  for (const char* command : {"validate", "play", "solve", "render", "--taps-file", "--pace"})
    EXPECT_NE(run.out.find(command), std::string::npos) << command;
}

TEST_F(LevelToolCommand, RefusesWhatItDoesNotKnow) {
  struct Case {
    std::vector<std::string> args;
    const char* named;
  };
  // x.json is never written, and a missing file also ends in EXIT_USAGE, so the status alone would
  // not show that the arguments were refused. The named fragment does: the unknown command or
  // option, the option left without its value, the value that is no number, or the argument that
  // is absent.
  for (const Case& c : {Case{{}, "usage"}, Case{{"bogus"}, "bogus"}, Case{{"solve", "x.json", "--speed", "2"}, "--speed"},
                        Case{{"play", "x.json", "--pace"}, "--pace"}, Case{{"play", "x.json", "--pace", "fast", "--taps", "a"}, "fast"},
                        Case{{"validate"}, "name at least one"}, Case{{"render", "x.json"}, "picture"}}) {
    const ToolRun run = Tool(c.args);
    EXPECT_EQ(run.status, EXIT_USAGE) << c.named;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
  }
}

TEST_F(LevelToolCommand, ValidatePrintsEveryProblemOfABadFile) {
  // Two separate faults in one file: the second hole takes the name "a" again, and the screw sits
  // in a hole that does not exist. Both must come out of a single run, so the check may not stop
  // at the first.
  const auto bad = folder.Write("bad.json", R"({"id": "bad", "board": {"width": 6, "height": 8},
    "holes": [{"name": "a", "x": 0, "y": 0}, {"name": "a", "x": 1, "y": 1}],
    "plates": [{"name": "p", "colour": "#FF0000", "direction": "up", "grid": {"x": -1, "y": 1, "rows": ["##"]},
                "holes": [{"hole": "a", "x": -0.5, "y": 0.5}]}],
    "screws": [{"name": "s", "hole": "nowhere"}]})");
  const ToolRun run = Tool({"validate", twoScrew, bad.string()});
  EXPECT_EQ(run.status, EXIT_FAILED);
  EXPECT_NE(run.err.find("bad.json"), std::string::npos);
  EXPECT_NE(run.err.find("\"nowhere\""), std::string::npos) << run.err;
  // Indexes in messages count from zero, so the repeated "a" is holes[1].
  EXPECT_NE(run.err.find("holes[1]"), std::string::npos) << run.err;
  // The good file is counted too: two checked, one bad.
  EXPECT_NE(run.out.find("2 level files checked, 1 bad"), std::string::npos) << run.out;
}

// A board asking for the guided hand needs a stored solution of whole moves on its own holes.
TEST_F(LevelToolCommand, ValidateChecksTheSolutionAGuidedBoardShows) {
  std::string guided = kTwoScrewBoard;
  // 15 is the exact length of the text searched for, so the new text takes its place with nothing
  // left over. Should the board's text lose that spelling, find gives npos and replace throws
  // instead of testing an unguided board.
  guided.replace(guided.find("\"duration\": 60,"), 15, "\"duration\": 60, \"guidedTaps\": true,");
  const std::string file = folder.Write("two-screw.json", guided).string();
  struct Case {
    const char* solution;  // none: no file
    const char* says;      // none: sound
  };
  // A move is two taps, the hole to lift from and the hole to put down in. "a,left,b" is therefore
  // one move and a half, while the last case has whole moves but an unknown hole as its fourth
  // tap.
  const Case cases[] = {
      {"a,left,b,right", nullptr},
      {nullptr, "no stored solution there"},
      {"a,left,b", "not whole moves"},
      {"a,left,b,nowhere", "taps \"nowhere\", which is no hole of this board"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.solution ? c.solution : "no solution");
    // Clears the previous round's solution; without this the case with no file would find the one
    // written before it.
    std::filesystem::remove_all(folder.path() / "solutions");
    if (c.solution) folder.Write("solutions/two-screw.txt", c.solution);
    const ToolRun run = Tool({"validate", file});
    EXPECT_EQ(run.status, c.says ? EXIT_FAILED : EXIT_OK) << run.err;
    if (c.says) {
      EXPECT_NE(run.err.find("two-screw.json: guidedTaps: "), std::string::npos) << run.err;
      EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
  }
}

TEST_F(LevelToolCommand, ValidateChecksACatalogueAndTheLevelsItLists) {
  // One entry names a missing file and another repeats the first, so the run has to carry on past
  // the missing level to report the repeat as well.
  folder.Write("catalogue.json", R"({"levels": [{"file": "two-screw.json"}, {"file": "gone.json"}, {"file": "two-screw.json"}]})");
  const ToolRun run = Tool({"validate", (folder.path() / "catalogue.json").string()});
  EXPECT_EQ(run.status, EXIT_FAILED);
  EXPECT_NE(run.err.find("gone.json"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("listed twice"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("more than 10"), std::string::npos) << run.err;
}

TEST_F(LevelToolCommand, ValidateReportsCatalogueEntriesOutsideTheFolder) {
  TempFolder elsewhere;
  // The board itself is sound, so an entry leading to it can only be refused for where it lies.
  const auto outside = elsewhere.Write("outside.json", kTwoScrewBoard);
  // The link's own name lies inside the content folder; only following it shows that the level is
  // elsewhere.
  std::filesystem::create_symlink(outside, folder.path() / "linked.json");
  folder.Write("catalogue.json", R"({"levels": ["two-screw.json", "../outside.json", "/etc/passwd", "linked.json",
    {"file": "unwinnable.json", "id": "hard", "controller": "VelkGames.Systems.Levels.CustomLevelController"}]})");
  const ToolRun run = Tool({"validate", (folder.path() / "catalogue.json").string()});
  EXPECT_EQ(run.status, EXIT_FAILED);
  EXPECT_NE(run.err.find("levels[1]: '../outside.json' leads outside the content folder"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("levels[2]: '/etc/passwd' is an absolute path"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("levels[3]: 'linked.json' leads outside the content folder"), std::string::npos) << run.err;
  // The game's own entry form is the tools' too.
  EXPECT_EQ(run.err.find("levels[4]"), std::string::npos) << run.err;
}

// A path that cannot be read is named with why, and the command stops with status 2 without
// opening it (a pipe opened for reading would wait for ever).
TEST_F(LevelToolCommand, AnUnreadablePathIsNamedAndStopsTheCommand) {
  namespace fs = std::filesystem;
  // A link to itself never resolves, which gives the system's "Too many levels of symbolic links".
  const fs::path loop = folder.path() / "loop.json";
  fs::create_symlink(loop, loop);
  const fs::path pipe = folder.path() / "pipe.json";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // A folder with a catalogue's file name: the message follows the name and says "not a catalogue
  // file", where the pipe and the device are "not a level file".
  const fs::path catalogueFolder = folder.path() / "sub" / "catalogue.json";
  fs::create_directories(catalogueFolder);
  struct Case {
    std::string path;
    const char* says;
  };
  const Case cases[] = {
      {loop.string(), "cannot be read: Too many levels of symbolic links"},
      {pipe.string(), "is a pipe, not a level file"},
      {"/dev/null", "is a device, not a level file"},
      {catalogueFolder.string(), "is a folder, not a catalogue file"},
      {(folder.path() / "missing.json").string(), "no such file or folder"},
  };
  for (const char* command : {"validate", "solve"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(command) + " " + c.path);
      // The good level comes first, so the bad path is met as a later argument and must still
      // decide the status.
      std::vector<std::string> args{command, twoScrew, c.path};
      if (std::string(command) == "solve") args.push_back("--quiet");
      const ToolRun run = Tool(args);
      EXPECT_EQ(run.status, EXIT_USAGE);
      EXPECT_NE(run.err.find(c.path + ": " + c.says), std::string::npos) << run.err;
    }
  }
  // In a folder, the same files are named and passed by, and the good one is still checked.
  const ToolRun run = Tool({"validate", folder.path().string()});
  EXPECT_EQ(run.status, EXIT_USAGE);
  EXPECT_NE(run.err.find("loop.json: cannot be read"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("pipe.json: is a pipe"), std::string::npos) << run.err;
  // The two are the fixture's own boards; the loop and the pipe are left out of the count, though
  // they still set the status.
  EXPECT_NE(run.out.find("2 level files checked"), std::string::npos) << run.out;
}

TEST_F(LevelToolCommand, PlayPrintsTheOutcomeAsJson) {
  // The space after the second comma is deliberate: names are trimmed, or " b" would be an unknown
  // hole.
  const ToolRun run = Tool({"play", twoScrew, "--taps", "a,left, b,right", "--expect", "won", "--margin", "1.5"});
  // Stops here on failure, since the parse below throws on output that is not JSON.
  ASSERT_EQ(run.status, EXIT_OK) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["outcome"], "won");
  EXPECT_EQ(json["taps_played"], 4);
  EXPECT_GT(json["time"].get<double>(), 0);
  // Four taps give five events; the last, at index 4, is the block leaving the board.
  EXPECT_EQ(json["events"].size(), 5u);
  EXPECT_EQ(json["events"][4]["event"], "block-out");
  EXPECT_TRUE(json["plates_left"].empty());
}

TEST_F(LevelToolCommand, PlayReadsATapsFileAndFailsAnOutcomeOtherThanTheOneExpected) {
  // One move of the two needed: nothing is lost, but the board is left "unfinished". The JSON is
  // still printed when the expectation fails, and the complaint goes to the error text.
  const auto taps = folder.Write("taps.txt", "a,left\n");
  const ToolRun run = Tool({"play", twoScrew, "--taps-file", taps.string(), "--expect", "won"});
  EXPECT_EQ(run.status, EXIT_FAILED);
  EXPECT_EQ(nlohmann::json::parse(run.out)["outcome"], "unfinished");
  EXPECT_NE(run.err.find("expected won"), std::string::npos) << run.err;
}

TEST_F(LevelToolCommand, PlayFailsAClockWithoutTheMarginAsked) {
  // 60 s of clock; fifteen seconds' thought before each of the last three taps takes over
  // 45 s: still a win, but without half as much again to spare.
  const ToolRun run = Tool({"play", twoScrew, "--taps", "a,left,b,right", "--pace", "15", "--expect", "won", "--margin", "1.5"});
  EXPECT_EQ(run.status, EXIT_FAILED);
  EXPECT_NE(run.err.find("duration of 60"), std::string::npos) << run.err;
}

TEST_F(LevelToolCommand, PlayNamesAHoleTheLevelDoesNotHave) {
  // Taps are counted from one, unlike the indexes in validate's messages, so "z9" is tap 2.
  const ToolRun run = Tool({"play", twoScrew, "--taps", "a,z9"});
  EXPECT_EQ(run.status, EXIT_USAGE);
  EXPECT_NE(run.err.find("tap 2"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("\"z9\""), std::string::npos) << run.err;
}

TEST_F(LevelToolCommand, SolveWritesTheSolutionAndFailsOnAnUnwinnableBoard) {
  const ToolRun solved = Tool({"solve", twoScrew, "--write-solutions", "--quiet", "--json"});
  ASSERT_EQ(solved.status, EXIT_OK) << solved.err;
  const auto json = nlohmann::json::parse(solved.out);
  EXPECT_TRUE(json["solved"].get<bool>());
  EXPECT_EQ(json["moves"], 2);
  std::ifstream stored(folder.path() / "solutions" / "two-screw.txt");
  std::string taps;
  std::getline(stored, taps);
  EXPECT_EQ(taps, json["taps"].get<std::string>());
  // Closes the circle: the line read back from the stored file is played as it stands and must
  // win, so solve writes the same form that play accepts.
  EXPECT_EQ(Tool({"play", twoScrew, "--taps", taps, "--expect", "won"}).status, EXIT_OK);

  // The rule model runs out of states to try; the real board's own search out of budget.
  const ToolRun unsolved = Tool({"solve", unwinnable, "--quiet"});
  EXPECT_EQ(unsolved.status, EXIT_FAILED);
  EXPECT_NE(unsolved.out.find("unwinnable: all"), std::string::npos) << unsolved.out;
  const ToolRun onBoard = Tool({"solve", unwinnable, "--quiet", "--board"});
  EXPECT_EQ(onBoard.status, EXIT_FAILED);
  EXPECT_NE(onBoard.out.find("no solution"), std::string::npos) << onBoard.out;
}

// Two boards with their stored solutions: one no careless player fails (0.3, two moves),
// and one the catalogue holds a stale figure for.
TEST_F(LevelToolCommand, DifficultyFlagsStaleFiguresAndWritesTheMeasuredOnes) {
  folder.Write("rope.json", kRopeBoard);
  folder.Write("solutions/two-screw.txt", "a,left,b,right\n");
  folder.Write("solutions/rope.txt", "g,near,r,g\n");
  // Covers both ways a figure can be out of date: a bare name has none at all, and the rope board
  // has one that is far too high.
  const auto catalogue = folder.Write("catalogue.json", R"({"levels": ["two-screw.json", {"file": "rope.json", "difficulty": 9.9}]})");
  const ToolRun stale = Tool({"difficulty", catalogue.string()});
  EXPECT_EQ(stale.status, EXIT_FAILED);
  EXPECT_NE(stale.out.find("two-screw: 2 moves, 0 of 64 careless players did not win: 0.3 (Easy)"), std::string::npos)
      << stale.out;
  EXPECT_NE(stale.out.find("two-screw: the catalogue gives no difficulty"), std::string::npos) << stale.out;
  EXPECT_NE(stale.out.find("rope: the catalogue says 9.9"), std::string::npos) << stale.out;

  ASSERT_EQ(Tool({"difficulty", catalogue.string(), "--write", "--quiet"}).status, EXIT_OK);
  // Run again without --write, so it passes only if the figures now in the catalogue agree with a
  // second measurement.
  const ToolRun fresh = Tool({"difficulty", catalogue.string(), "--quiet"});
  EXPECT_EQ(fresh.status, EXIT_OK) << fresh.out << fresh.err;
  std::ifstream written(catalogue);
  const auto json = nlohmann::json::parse(written);
  // Must stop the test on failure: indexing a const json array past its end is not checked.
  ASSERT_EQ(json["levels"].size(), 2u);
  EXPECT_EQ(json["levels"][0]["file"], "two-screw.json") << "a bare name becomes an entry with its figure";
  EXPECT_DOUBLE_EQ(json["levels"][0]["difficulty"].get<double>(), 0.3);
  EXPECT_LT(json["levels"][1]["difficulty"].get<double>(), 9.9);
}

TEST_F(LevelToolCommand, DifficultyNamesALevelItCannotMeasure) {
  struct Case {
    const char* solution;  // none when empty
    const char* why;
  };
  // Each solution trips one check alone: no file, three taps, an even count with an unknown hole,
  // and a sound single move that leaves the other screw in place. The entry already has a
  // difficulty, so a missing figure cannot be the cause.
  for (const Case& c : {Case{"", "it has no stored solution"}, Case{"a,left,b", "an odd number of taps"},
                        Case{"a,nowhere", "\"nowhere\", which is no hole"},
                        Case{"a,left", "does not win on the rule model"}}) {
    // Removing a file that is not there is no error, so the first round passes through this as
    // well.
    std::filesystem::remove(folder.path() / "solutions" / "two-screw.txt");
    if (*c.solution) folder.Write("solutions/two-screw.txt", c.solution);
    const auto catalogue = folder.Write("catalogue.json", R"({"levels": [{"file": "two-screw.json", "difficulty": 1}]})");
    const ToolRun run = Tool({"difficulty", catalogue.string()});
    EXPECT_EQ(run.status, EXIT_FAILED) << c.why;
    EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("1 not measured"), std::string::npos) << run.out;
  }
}

// check: the stored solution at a player's pace, the model's agreement and a fresh search, in
// one run; a failing step is named, and a level without a stored solution fails.
TEST_F(LevelToolCommand, CheckHoldsALevelToItsStoredSolutionTheModelAndAFreshSearch) {
  struct Case {
    const char* name;
    const char* storedTaps;  // null: no stored solution
    std::vector<std::string> extra;
    int status;
    const char* said;  // in the error text, or in the output when the check passes
  };
  // The slow case gives no --margin, yet expects "1.5 times": check applies that margin by itself.
  // Its three waits of 15 s need 67.5 s of a 60 s clock, so the taps that pass in the first case
  // fail here.
  const std::vector<Case> cases = {
      {"winning", "a,left,b,right", {}, EXIT_OK, "check: two-screw: passed"},
      {"not winning", "a,left", {}, EXIT_FAILED, "the stored solution at a player's pace failed"},
      {"too slow for the clock", "a,left,b,right", {"--pace", "15"}, EXIT_FAILED, "leaves less than 1.5 times"},
      {"no stored solution", nullptr, {}, EXIT_FAILED, "no stored solution at"},
      {"bad option", "a,left,b,right", {"--sequences", "many"}, EXIT_USAGE, "many"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(folder.path() / "solutions");
    if (c.storedTaps) folder.Write("solutions/two-screw.txt", std::string(c.storedTaps) + "\n");
    std::vector<std::string> args = {"check", twoScrew};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const ToolRun run = Tool(args);
    EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.err;
    const std::string& text = c.status == EXIT_OK ? run.out : run.err;
    EXPECT_NE(text.find(c.said), std::string::npos) << c.name << "\n" << text;
  }
  // Every step runs even after one fails: a board nothing wins fails the replay and the search.
  folder.Write("solutions/unwinnable.txt", "a,free\n");
  const ToolRun run = Tool({"check", unwinnable});
  EXPECT_EQ(run.status, EXIT_FAILED);
  EXPECT_NE(run.err.find("the stored solution at a player's pace failed"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("a fresh search failed"), std::string::npos) << run.err;
}

TEST_F(LevelToolCommand, RenderWritesAPngOfTheBoardsShape) {
  const auto picture = folder.path() / "board.png";
  const ToolRun run = Tool({"render", twoScrew, picture.string(), "--width", "300", "--hole-names"});
  ASSERT_EQ(run.status, EXIT_OK) << run.err;
  std::ifstream png(picture, std::ios::binary);
  // 24 bytes reach just past the size in a PNG: an 8 byte signature, 4 of chunk length, 4 of chunk
  // type, then width at 16 and height at 20. The letters "PNG" start at 1, after a byte that is
  // not text. A short or missing file leaves zeros here and fails the check on those letters.
  std::string head(24, '\0');
  png.read(head.data(), 24);
  ASSERT_EQ(head.substr(1, 3), "PNG");
  // PNG numbers have their highest byte first. The casts matter where char is signed: the expected
  // height of 388 is 0x0184, and 0x84 would otherwise widen to a negative number and spoil the
  // bytes above it.
  auto big = [&](size_t at) {
    return (static_cast<unsigned char>(head[at]) << 24) | (static_cast<unsigned char>(head[at + 1]) << 16) |
           (static_cast<unsigned char>(head[at + 2]) << 8) | static_cast<unsigned char>(head[at + 3]);
  };
  EXPECT_EQ(big(16), 300u);
  // A 6 by 8 board with its margins: 6.8 by 8.8 units.
  EXPECT_EQ(big(20), static_cast<unsigned>(std::lround(300 * 8.8 / 6.8)));
}

}  // namespace
}  // namespace tools_test
