// Each broken file carries one fault and must be refused with exactly the message an author
// needs: the file, the field and what is wrong.

#include "tests/game/levelfile/LevelFileTestSupport.h"

#include "game/puzzle/levelfile/LevelFileLimits.h"

#include <gtest/gtest.h>

#include <functional>

#include <fmt/format.h>

namespace VelkGames::Tavron::Levels::Testing {
namespace {

using nlohmann::json;

// One row of the table below. The name becomes part of the gtest name, so it must be unique and
// hold only letters, digits and underscores. The expected list is the complete set of messages in
// order, not a sample.
struct BrokenFile {
  std::string name;
  // A function rather than a string, so the board is built and broken when its test runs and not
  // while the table is being initialised.
  std::function<std::string()> text;
  std::vector<std::string> expected;
};

// For faults that a JSON value can still hold, such as a wrong type, a missing field or a bad
// reference. A json object keeps one value per key, so a repeated key cannot be made this way and
// needs Edited.
std::function<std::string()> Broken(std::function<void(json&)> breakIt) {
  return [breakIt] {
    // A new board on each call, so one row's damage cannot reach another.
    json board = SoundBoard();
    breakIt(board);
    return board.dump();
  };
}

// For text that does not start from the sound board at all, such as a syntax error or a top-level
// array.
std::function<std::string()> Text(std::string text) {
  return [text] { return text; };
}

// The sound board's text with one piece of it replaced, for faults JSON values cannot hold.
std::function<std::string()> Edited(std::string from, std::string to) {
  // The captures are copies, because the function runs long after the arguments passed to Edited
  // are gone.
  return [from, to] {
    // dump() without an indent writes no spaces, so the piece to find has to be spelled the same
    // way: "width":6 matches and "width": 6 does not. Only the first match is replaced.
    std::string text = SoundBoard().dump();
    const auto at = text.find(from);
    // If the sound board changes and the piece is no longer in it, this note is returned in place
    // of a level. It is not JSON, so the parser's complaint differs from the expected message and
    // the row fails, instead of testing an unbroken board.
    if (at == std::string::npos) return std::string("edit not found: ") + from;
    // replace() returns a reference to the local text, but a lambda without a declared return type
    // returns by value, so the caller gets its own string.
    return text.replace(at, from.size(), to);
  };
}

// Builds the form that LevelFileError::ToString() gives. The argument holds the path and the
// message already joined by a colon, or the message alone when the fault belongs to the file as a
// whole.
std::string Msg(const std::string& pathAndMessage) { return std::string(kFileName) + ": " + pathAndMessage; }

// A rope with no fault of its own: it ties two different screws, and its length 2 is well below
// the board's diagonal of 10. The rows copy it and spoil one part. A single rope is wrapped in
// json::array, because braces around one json value may be taken as a copy of it instead of a
// list.
const json kRope = json::parse(R"({ "screws": ["s1", "s2"], "length": 2 })");

// A row may edit several fields to leave a single fault: DuplicateHoleName also removes the second
// screw, whose hole h2 has lost its name, and the polygon rows about outlines erase the grid, or
// the plate would have two shapes. Limits are crossed narrowly, as with layer 16 against 15 and
// 257 holes against 256. The 300000 empty plates take 900000 bytes, under the file cap of 1048576,
// so the list limit is what refuses them. The board is 6 wide with its origin in the middle, so x
// = 3.5 lies past the edge at 3.
const std::vector<BrokenFile> kBrokenFiles = {
    // The form of the file.
    {"SyntaxError", Text(R"({"id": })"),
     {Msg("parse error at line 1, column 8: syntax error while parsing value - unexpected '}'; expected '[', '{', "
          "or a literal")}},
    {"NotAnObject", Text("[1, 2]"), {Msg("expected an object, found an array")}},
    {"UnknownKey", Broken([](json& b) { b["plates"][0]["colr"] = "#00FF00"; }),
     {Msg("plates[0].colr: unknown key; the keys here are name, colour, layer, direction, speed, grid, polygon, "
          "cornerRadius, holes")}},
    {"DuplicateKey", Edited(R"("id":"test")", R"("id":"test","id":"again")"),
     {Msg("id: appears twice; a key may be given once")}},
    {"DuplicateNestedKey", Edited(R"("width":6)", R"("width":6,"width":7)"),
     {Msg("board.width: appears twice; a key may be given once")}},
    {"WrongType", Broken([](json& b) { b["plates"][0]["holes"][0]["x"] = "0"; }),
     {Msg("plates[0].holes[0].x: expected a number, found a string")}},
    {"MissingRequired", Broken([](json& b) { b["plates"][0].erase("name"); }),
     {Msg("plates[0].name: is required but missing")}},
    {"EmptyName", Broken([](json& b) { b["holes"][1]["name"] = ""; }), {Msg("holes[1].name: must not be empty")}},
    {"NumberOutOfRange", Broken([](json& b) { b["holes"][1]["x"] = 1e6; }),
     {Msg("holes[1].x: 1000000 is out of range; numbers must lie within -100000 to 100000")}},
    {"NumberTooLargeForJson", Edited(R"("x":-2)", R"("x":-2e999)"), {Msg("number overflow parsing '-2e999'")}},
    {"NestedTooDeep", Edited(R"("id":"test")", R"("id":"test","extra":[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]])"),
     {Msg("values are nested more than 16 deep; a level file needs far fewer")}},
    {"NegativeDuration", Broken([](json& b) { b["duration"] = -1; }),
     {Msg("duration: must not be negative, found -1")}},
    {"GuidedTapsNotABoolean", Broken([](json& b) { b["guidedTaps"] = "yes"; }),
     {Msg("guidedTaps: expected true or false, found a string")}},
    {"NegativeStuckTime", Broken([](json& b) { b["stuckTime"] = -0.5; }),
     {Msg("stuckTime: must not be negative, found -0.5")}},
    {"ZeroBoardWidth", Broken([](json& b) { b["board"]["width"] = 0; }),
     {Msg("board.width: must be greater than 0, found 0")}},
    {"PlateColourDoesNotParse", Broken([](json& b) { b["plates"][0]["colour"] = "#GG0000"; }),
     {Msg("plates[0].colour: \"#GG0000\" is not a colour; write it as \"#RRGGBB\" or \"#RRGGBBAA\"")}},
    {"ScrewColourDoesNotParse", Broken([](json& b) { b["screws"][0]["colour"] = "red"; }),
     {Msg("screws[0].colour: \"red\" is not a colour; write it as \"#RRGGBB\" or \"#RRGGBBAA\"")}},
    {"UnknownDirection", Broken([](json& b) { b["plates"][0]["direction"] = "north"; }),
     {Msg("plates[0].direction: unknown direction \"north\"; use \"up\", \"down\", \"left\", \"right\", an angle "
          "in degrees or {\"x\": ..., \"y\": ...}")}},
    {"DirectionWithoutLength", Broken([](json& b) { b["plates"][0]["direction"] = {{"x", 0}, {"y", 0}}; }),
     {Msg("plates[0].direction: has no length; a direction needs x or y other than 0")}},
    {"ZeroSpeed", Broken([](json& b) { b["plates"][0]["speed"] = 0; }),
     {Msg("plates[0].speed: must be greater than 0, found 0")}},
    {"LayerNotWhole", Broken([](json& b) { b["plates"][0]["layer"] = 1.5; }),
     {Msg("plates[0].layer: expected a whole number, found 1.5")}},
    {"LayerOutOfRange", Broken([](json& b) { b["plates"][0]["layer"] = 16; }),
     {Msg("plates[0].layer: must be from 0 to 15, found 16")}},
    {"PlateWithBothShapes", Broken([](json& b) { b["plates"][0]["polygon"] = json::parse("[[0,0],[1,0],[1,1]]"); }),
     {Msg("plates[0]: has both \"grid\" and \"polygon\"; give its shape one way")}},
    {"PlateWithoutShape", Broken([](json& b) { b["plates"][0].erase("grid"); }),
     {Msg("plates[0]: has no shape; give it a \"grid\" or a \"polygon\"")}},
    {"GridCharacter", Broken([](json& b) { b["plates"][0]["grid"]["rows"] = {"#x"}; }),
     {Msg("plates[0].grid.rows[0]: cell 1 is 'x'; use '#' for a filled cell and '.' for an empty one")}},
    {"GridRaggedRows", Broken([](json& b) { b["plates"][0]["grid"]["rows"] = {"##", "#"}; }),
     {Msg("plates[0].grid.rows[1]: has 1 cells where the first row has 2; every row must be as long")}},
    {"PolygonPointNotAPair", Broken([](json& b) { b["plates"][0].erase("grid"); b["plates"][0]["polygon"] = json::parse("[[-1,0],[1,0,2],[1,1]]"); }),
     {Msg("plates[0].polygon[1]: expected a point [x, y], found an array of 3")}},
    {"PlateWithoutHoles", Broken([](json& b) { b["plates"][0]["holes"] = json::array(); }),
     {Msg("plates[0].holes: needs at least 1 entry")}},
    {"NoPlates", Broken([](json& b) { b["plates"] = json::array(); }), {Msg("plates: needs at least 1 entry")}},
    {"TooManyHoles", Broken([](json& b) { b["holes"] = json::array(); for (int i = 0; i < 257; ++i) b["holes"].push_back({{"name", fmt::format("h{}", i)}, {"x", 0}, {"y", 0}}); }),
     {Msg("holes: holds more than 256 entries; at most 256 are allowed")}},
    // Refused while it is read: the list's far end is never reached.
    {"HundredsOfThousandsOfEmptyPlates", Edited(R"("plates":[)", "\"plates\":[" + [] { std::string many; for (int i = 0; i < 300000; ++i) many += "{},"; return many; }()),
     {Msg("plates: holds more than 256 entries; at most 256 are allowed")}},
    {"ObjectOfTooManyKeys", Edited(R"("id":"test")", "\"id\":\"test\"" + [] { std::string many; for (int i = 0; i < 300; ++i) many += ",\"k" + std::to_string(i) + "\":0"; return many; }()),
     {Msg("holds more than 256 keys; at most 256 are allowed")}},
    {"RopeOfOneScrew", Broken([](json& b) { b["ropes"] = {{{"screws", {"s1"}}, {"length", 2}}}; }),
     {Msg("ropes[0].screws: needs at least 2 entries")}},
    {"RopeOfZeroLength", Broken([](json& b) { b["ropes"] = json::array({kRope}); b["ropes"][0]["length"] = 0; }),
     {Msg("ropes[0].length: must be greater than 0, found 0")}},
    {"RopeOfNegativeLength", Broken([](json& b) { b["ropes"] = json::array({kRope}); b["ropes"][0]["length"] = -2; }),
     {Msg("ropes[0].length: must be greater than 0, found -2")}},
    {"UnknownExitSide", Broken([](json& b) { b["exits"] = {"up"}; }),
     {Msg("exits[0]: unknown side \"up\"; use \"top\", \"bottom\", \"left\" or \"right\"")}},
    {"IceWithoutArea", Broken([](json& b) { b["ice"] = {{{"pieces", 3}}}; }),
     {Msg("ice[0]: has no area; give it a \"rect\" or a \"polygon\"")}},
    {"IceWithoutPieces", Broken([](json& b) { b["ice"] = {{{"pieces", 0}, {"rect", {{"x", 0}, {"y", 0}, {"width", 1}, {"height", 1}}}}}; }),
     {Msg("ice[0].pieces: must be from 1 to 64, found 0")}},

    // The board's own rules.
    {"DuplicateHoleName", Broken([](json& b) { b["holes"][1]["name"] = "h1"; b["screws"].erase(1); }),
     {Msg("holes[1].name: \"h1\" is already the name of holes[0]")}},
    {"DuplicatePlateName", Broken([](json& b) { json second = b["plates"][0]; second["holes"][0] = {{"hole", "h2"}, {"x", -2}, {"y", -3}}; second["grid"]["x"] = -3; second["grid"]["y"] = -2.5; b["plates"].push_back(second); }),
     {Msg("plates[1].name: \"p1\" is already the name of plates[0]")}},
    {"DuplicateScrewName", Broken([](json& b) { b["screws"][1]["name"] = "s1"; }),
     {Msg("screws[1].name: \"s1\" is already the name of screws[0]")}},
    {"ScrewInNoHole", Broken([](json& b) { b["screws"][1]["hole"] = "nowhere"; }),
     {Msg("screws[1].hole: no board hole is named \"nowhere\"")}},
    {"ScrewWithoutHole", Broken([](json& b) { b["screws"][1].erase("hole"); }),
     {Msg("screws[1].hole: is required but missing")}},
    {"TwoScrewsInOneHole", Broken([](json& b) { b["screws"][1]["hole"] = "h1"; }),
     {Msg("screws[1].hole: hole \"h1\" already holds screws[0] (\"s1\"); a hole takes one screw")}},
    {"HoleOffTheBoardAndOnNoPlate", Broken([](json& b) { b["holes"][1]["x"] = 3.5; }),
     {Msg("holes[1]: \"h2\" at (3.5, -3) lies off the board and on no plate")}},
    {"PlateHoleOverNoBoardHole", Broken([](json& b) { b["plates"][0]["holes"][0]["x"] = 0.5; }),
     {Msg("plates[0].holes[0]: lies at (0.5, 0.5) but board hole \"h1\" is at (0, 0.5)")}},
    {"PlateHoleNamesNoBoardHole", Broken([](json& b) { b["plates"][0]["holes"][0]["hole"] = "hx"; }),
     {Msg("plates[0].holes[0].hole: no board hole is named \"hx\"")}},
    {"PlateHoleOffThePlate", Broken([](json& b) { b["plates"][0]["holes"].push_back({{"hole", "h2"}, {"x", -2}, {"y", -3}}); }),
     {Msg("plates[0].holes[1]: (-2, -3) is not on the plate")}},
    {"BoardHoleUnderTwoPlates", Broken([](json& b) { json second = b["plates"][0]; second["name"] = "p2"; second["layer"] = 1; b["plates"].push_back(second); }),
     {Msg("plates[1].holes[0].hole: board hole \"h1\" already lies under plates[0].holes[0]; a hole belongs to one plate")}},
    {"RopeToMissingScrew", Broken([](json& b) { b["ropes"] = json::array({kRope}); b["ropes"][0]["screws"][1] = "s9"; }),
     {Msg("ropes[0].screws[1]: no screw is named \"s9\"")}},
    {"RopeLongerThanDiagonal", Broken([](json& b) { b["ropes"] = json::array({kRope}); b["ropes"][0]["length"] = 10.5; }),
     {Msg("ropes[0].length: 10.5 is longer than the board's diagonal (10)")}},
    {"RopeTiesScrewToItself", Broken([](json& b) { b["ropes"] = json::array({kRope}); b["ropes"][0]["screws"][1] = "s1"; }),
     {Msg("ropes[0].screws: ties screw \"s1\" to itself; a rope ties two different screws")}},
    {"ScrewOnTwoRopes", Broken([](json& b) { b["ropes"] = {kRope, kRope}; }),
     {Msg("ropes[1].screws[0]: screw \"s1\" is already tied by ropes[0]; a screw takes one rope"),
      Msg("ropes[1].screws[1]: screw \"s2\" is already tied by ropes[0]; a screw takes one rope")}},
    {"PlateLeadsToNoExit", Broken([](json& b) { b["exits"] = {"bottom", "left"}; }),
     {Msg("plates[0].direction: leads to no exit; sliding this way the plate never leaves the board")}},
    {"PlatePassesBesideTheOnlyExit", Broken([](json& b) { b["exits"] = {{{"x", 2.5}, {"y", 5}, {"width", 1}, {"height", 2}}}; }),
     {Msg("plates[0].direction: leads to no exit; sliding this way the plate never leaves the board")}},
    {"PlateStartsInExit", Broken([](json& b) { b["plates"][0]["grid"]["y"] = 4.5; b["holes"][0]["y"] = 4; b["plates"][0]["holes"][0]["y"] = 4; }),
     {Msg("plates[0]: already lies in exits[0] and would leave the board at once")}},
    {"GridNotJoined", Broken([](json& b) { b["plates"][0]["grid"]["rows"] = {"#.", ".#"}; }),
     {Msg("plates[0].grid: has filled cells that do not join side to side; a plate must be one piece")}},
    {"GridEnclosesGap", Broken([](json& b) { b["plates"][0]["grid"] = {{"x", -1.5}, {"y", 2}, {"rows", {"###", "#.#", "###"}}}; b["holes"][0] = {{"name", "h1"}, {"x", -1}, {"y", 1.5}}; b["plates"][0]["holes"][0] = {{"hole", "h1"}, {"x", -1}, {"y", 1.5}}; }),
     {Msg("plates[0].grid: encloses an empty cell; a plate must have no gap inside it")}},
    {"GridWithoutFilledCell", Broken([](json& b) { b["plates"][0]["grid"]["rows"] = {".."}; }),
     {Msg("plates[0].grid: has no filled cell ('#')")}},
    {"PolygonCrossesItself", Broken([](json& b) { b["plates"][0].erase("grid"); b["plates"][0]["polygon"] = json::parse("[[-1,0],[1,1],[1,0],[-1,1]]"); }),
     {Msg("plates[0].polygon: crosses itself; an outline must be one simple ring")}},
    {"PolygonRepeatsAPoint", Broken([](json& b) { b["plates"][0].erase("grid"); b["plates"][0]["polygon"] = json::parse("[[-1,0],[1,0],[1,0],[1,1],[-1,1]]"); }),
     {Msg("plates[0].polygon[2]: repeats the point before it")}},
    {"PolygonWithoutArea", Broken([](json& b) { b["plates"][0].erase("grid"); b["plates"][0]["polygon"] = json::parse("[[-1,0],[0,0],[1,0]]"); }),
     {Msg("plates[0].polygon: has no area; its points lie on one line")}},
    {"IcePolygonCrossesItself", Broken([](json& b) { b["ice"] = {{{"pieces", 2}, {"polygon", json::parse("[[-1,0],[1,1],[1,0],[-1,1]]")}}}; }),
     {Msg("ice[0].polygon: crosses itself; an outline must be one simple ring")}},
};

// Needs no state of its own, since everything a case uses comes from its table row.
class BrokenFileTest : public ::testing::TestWithParam<BrokenFile> {};

// Runs once for each row. Comparing the whole list means that a second, follow-on error fails the
// case just as a wrong message does.
TEST_P(BrokenFileTest, IsRefusedWithTheExpectedMessages) {
  // The text is built here, by calling the row's function. The file name passed in has to be the
  // one Msg puts in front of the expected messages.
  const LevelFileResult result = ParseLevelFile(GetParam().text(), kFileName);
  // Not fatal, so when a broken file is accepted the comparison below still runs and shows which
  // message was expected.
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(ErrorTexts(result), GetParam().expected);
}

// The last argument names each case after its row instead of its index, giving for example
// LevelFile/BrokenFileTest.IsRefusedWithTheExpectedMessages/ZeroSpeed. Rows can then be moved or
// inserted without renaming other tests, but gtest stops the run on a repeated or invalid name.
INSTANTIATE_TEST_SUITE_P(LevelFile, BrokenFileTest, ::testing::ValuesIn(kBrokenFiles),
                         [](const ::testing::TestParamInfo<BrokenFile>& info) { return info.param.name; });

// An author should see all the faults of a pass in one go. The first half breaks the form of three
// fields, the second breaks two of the board's rules, and each half expects its messages together.
// The halves do not mix the two sorts.
TEST(LevelFileErrors, EveryFaultOfOneKindIsReportedTogether) {
  json board = SoundBoard();
  // The three faults sit in different lists and are of different sorts: a wrong type, a missing
  // field and an unknown key. None of them may stop the reading before the others are found.
  board["plates"][0]["speed"] = "fast";
  board["holes"][1].erase("y");
  board["screws"][0]["spin"] = true;
  // The messages come as holes, plates, screws, although the edits above were made in another
  // order. This is also the sorted order in which a json object keeps its keys. The extra
  // parentheses keep the commas inside the braces from being read as separate macro arguments.
  EXPECT_EQ(ErrorTexts(Parse(board)),
            (std::vector<std::string>{Msg("holes[1].y: is required but missing"),
                                      Msg("plates[0].speed: expected a number, found a string"),
                                      Msg("screws[0].spin: unknown key; the keys here are name, colour, hole")}));

  // Starts again from a sound board, because the form faults above would otherwise still be in it.
  board = SoundBoard();
  // Moves s2 into the hole that s1 already fills. Hole h2 is left without a screw, which is no
  // fault: no message about it is expected.
  board["screws"][1]["hole"] = "h1";
  // Leaves one exit, on a side the plate does not slide towards. The single string in braces makes
  // a list of one, not a plain string.
  board["exits"] = {"left"};
  // Here the screw comes before the plate, the reverse of the first half, so the order of these
  // messages is not that of the keys. A change in the order of the board checks would fail this
  // comparison.
  EXPECT_EQ(ErrorTexts(Parse(board)),
            (std::vector<std::string>{
                Msg("screws[1].hole: hole \"h1\" already holds screws[0] (\"s1\"); a hole takes one screw"),
                Msg("plates[0].direction: leads to no exit; sliding this way the plate never leaves the board")}));
}

// The size is checked before anything is parsed, so an oversized file costs no parsing work.
TEST(LevelFileErrors, TextLargerThanTheCapIsRefusedUnparsed) {
  // One byte over the cap, and nothing but spaces. Parsing it would give a syntax error, so
  // getting the size message alone shows that the parser was not reached.
  const std::string huge(MAX_FILE_BYTES + 1, ' ');
  // The cap is 1024 * 1024 = 1048576 bytes, and the text holds one more. Both numbers are written
  // out, so changing MAX_FILE_BYTES means changing this message too.
  EXPECT_EQ(ErrorTexts(ParseLevelFile(huge, kFileName)),
            std::vector<std::string>{Msg("the file holds 1048577 bytes; a level file may hold at most 1048576")});
}

// A fault of the whole file has an empty path, and then the separator after the path has to go
// with it.
TEST(LevelFileErrors, ErrorWithoutAPathNamesOnlyTheFile) {
  // Without the parentheses around the temporary, the preprocessor would split the macro's
  // arguments at the commas inside the braces.
  EXPECT_EQ((LevelFileError{"a.json", "", "is empty"}).ToString(), "a.json: is empty");
  // The same file with a path gives three parts, each set off by a colon and a space, which is the
  // form Msg relies on.
  EXPECT_EQ((LevelFileError{"a.json", "holes[0].x", "is odd"}).ToString(), "a.json: holes[0].x: is odd");
}

}  // namespace
}  // namespace VelkGames::Tavron::Levels::Testing
