// Reading the level catalogue: the entry forms, and every way an entry or the file itself
// can be unusable.
#include <sys/stat.h>

#include <gmock/gmock.h>

#include "engine/content/ContentLoader.h"
#include "game/flow/catalogue/LevelCatalogue.h"
#include "game/flow/controllers/BonusLevelController.h"
#include "game/flow/controllers/CustomLevelController.h"
#include "game/flow/controllers/DefaultLevelController.h"
#include "game/flow/levels/BonusLevelData.h"
#include "game/flow/levels/LevelData.h"
#include "game/flow/levels/UnreadableLevel.h"
#include "tests/game/e2e/GameSession.h"

namespace e2e_test {
namespace {

using ::testing::HasSubstr;
using VelkGames::Systems::Levels::BonusLevelController;
using VelkGames::Systems::Levels::CustomLevelController;
using VelkGames::Systems::Levels::DefaultLevelController;
using VelkGames::Systems::Levels::Data::BonusLevelData;
using VelkGames::Systems::Levels::Data::LevelData;
using VelkGames::Systems::Levels::Data::UnreadableLevel;
using VelkGames::Tavron::Levels::LevelCatalogue;

// Each test writes files into the content folder, loads the catalogue from it and checks two
// outputs: the levels built and the list of problems. An entry that cannot be used still takes up
// its position as an UnreadableLevel, while a catalogue file that cannot be used gives a null
// level list. The fixture's Load writes a standard set of boards and the catalogue text before
// reading. Tests that need no catalogue file, a special one or a content loader call
// LevelCatalogue::Load themselves. Files must be in place before the call, since a later write
// cannot change a result already returned.
class LevelCatalogueTest : public GameSession {
 protected:
  // Rewrites all the boards on each call, so a test can call it in a loop with a different
  // catalogue text each time. An entry can name good.json, broken.json, untimed.json or
  // outside-link.json and find it there.
  LevelCatalogue::Result Load(const std::string& catalogue) {
    Write(content.path() / "good.json", Replace(kTwoTapBoard, "good"));
    Write(content.path() / "broken.json", Replace(kBrokenBoard, "broken"));
    std::string untimed = Replace(kTwoTapBoard, "untimed");
    // The 16 characters replaced are the key, the value and the trailing comma. Taking the comma
    // too keeps the board readable, so that it is refused for its missing time limit and not for
    // its syntax. If the spacing in kTwoTapBoard changes, the search text and the count must
    // change with it.
    untimed.replace(untimed.find("\"duration\": 300,"), 16, "");
    Write(content.path() / "untimed.json", untimed);
    Write(content.path() / "catalogue.json", catalogue);
    // A good board, but outside the content folder, reached through a link inside it.
    Write(outside.path() / "elsewhere.json", Replace(kTwoTapBoard, "elsewhere"));
    // From the second call in a test the link already exists and creating it again fails. The
    // overload with an error code reports that without throwing, and the link from the first call
    // still serves.
    std::error_code ignored;
    std::filesystem::create_symlink(outside.path() / "elsewhere.json", content.path() / "outside-link.json", ignored);
    return LevelCatalogue::Load(content.path());
  }
  // A folder of its own, so that the link's target resolves to a path that is not under the
  // content folder.
  TempFolder outside;
  static std::string Replace(std::string text, const std::string& id) {
    // Each search starts again from the beginning of the text, so the id put in must not itself
    // contain the placeholder, or the loop would not end.
    for (auto at = text.find("%ID%"); at != std::string::npos; at = text.find("%ID%")) text.replace(at, 4, id);
    return text;
  }
};

TEST_F(LevelCatalogueTest, EveryEntryFormMakesItsLevel) {
  // Three entries share one board file, so the differences between their levels can come only from
  // the entry: a plain name, an id of its own, and a controller of its own.
  auto result = Load(R"({ "levels": [
    "good.json",
    { "file": "good.json", "id": "renamed" },
    { "file": "good.json", "controller": "VelkGames.Systems.Levels.CustomLevelController, Tavron" },
    { "bonus": "bonus-1" } ] })");
  EXPECT_TRUE(result.problems.empty());
  ASSERT_NE(result.levels, nullptr);
  const auto& levels = result.levels->Levels;
  ASSERT_EQ(levels.size(), 4u);
  auto first = std::dynamic_pointer_cast<LevelData>(levels[0]);
  ASSERT_NE(first, nullptr);
  // With no id in the entry, the level takes the one written in the board, here \"good\". The
  // second entry's \"renamed\" wins over that same board id.
  EXPECT_EQ(first->ID(), "good");
  EXPECT_TRUE(first->LevelHandler.valid());
  // An entry that names no controller gets the default one.
  EXPECT_TRUE(first->LevelControllerType()->Is<DefaultLevelController>());
  EXPECT_EQ(levels[1]->ID(), "renamed");
  EXPECT_TRUE(levels[2]->LevelControllerType()->Is<CustomLevelController>());
  ASSERT_NE(std::dynamic_pointer_cast<BonusLevelData>(levels[3]), nullptr);
  EXPECT_EQ(levels[3]->ID(), "bonus-1");
  EXPECT_TRUE(levels[3]->LevelControllerType()->Is<BonusLevelController>());
}

// A label is no reason to lose a level: a figure that cannot be used is left out, logged,
// and the level plays without one.
TEST_F(LevelCatalogueTest, ADifficultyFigureReachesItsLevelAndABadOneIsOnlyLeftOut) {
  struct Case {
    const char* figure;
    // An empty optional means that the figure was left out. Zero is a valid figure and must stay
    // distinct from that, so \"0\" expects 0.0 and not an empty value.
    std::optional<double> kept;
  };
  const Case cases[] = {{"4.5", 4.5}, {"0", 0.0}, {"\"hard\"", std::nullopt}, {"-1", std::nullopt},
                        {"1e9", std::nullopt}, {"[3]", std::nullopt}};
  std::string list;
  // The figure goes in as raw JSON, which lets the cases include a string and a list as well as
  // numbers. The separator is left out only while the list is still empty.
  for (const Case& c : cases) list += std::string(list.empty() ? "" : ", ") + R"({"file": "good.json", "difficulty": )" + c.figure + "}";
  auto result = Load("{ \"levels\": [" + list + ", \"good.json\"] }");
  // The streamed message is evaluated only when the check fails, which is when the list has a
  // first element to read.
  EXPECT_TRUE(result.problems.empty()) << result.problems.front();
  ASSERT_NE(result.levels, nullptr);
  // Six cases and the plain entry at the end make seven levels: a bad figure must not remove its
  // entry or move the ones after it.
  ASSERT_EQ(result.levels->Levels.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].figure);
    auto level = std::dynamic_pointer_cast<LevelData>(result.levels->Levels[i]);
    ASSERT_NE(level, nullptr) << "the level stays playable";
    EXPECT_EQ(level->difficulty, cases[i].kept);
    if (!cases[i].kept) {
      // Positions count from 0, so the string \"hard\", third in the table, is reported as entry
      // 2.
      EXPECT_THAT(log.Dump(), HasSubstr("Level catalogue entry " + std::to_string(i) + " (good.json): 'difficulty'"));
    }
  }
  // The last entry is a plain file name with no figure, so its level must have none, whatever the
  // entries before it gave.
  EXPECT_FALSE(std::dynamic_pointer_cast<LevelData>(result.levels->Levels.back())->difficulty);
}

TEST_F(LevelCatalogueTest, AnUnusableEntryKeepsItsPlaceAndSaysWhy) {
  struct Case {
    // Raw JSON, quotes included, so that an entry can also be a number or an object.
    const char* entry;
    const char* why;
  };
  // Paths are judged by where they lead, not by how they begin: \"sub/../../good.json\" goes down
  // one folder and up two, ending one above the content folder. The link's name has no dots at
  // all, so only following it shows that it leads out.
  const Case cases[] = {
      {R"("missing.json")", "missing.json: cannot open: No such file or directory"},
      {R"("../good.json")", "'../good.json' leads outside the content folder"},
      {R"("sub/../../good.json")", "'sub/../../good.json' leads outside the content folder"},
      {R"("/etc/passwd")", "'/etc/passwd' is an absolute path"},
      {R"({ "file": "../../../../etc/passwd" })", "leads outside the content folder"},
      {R"("outside-link.json")", "'outside-link.json' leads outside the content folder"},
      {R"("broken.json")", "no board hole is named \"nowhere\""},
      {R"("untimed.json")", "untimed.json: duration: a catalogue level needs a time limit of more than 0 seconds"},
      {R"({ "file": "good.json", "controller": "VelkGames.Systems.Levels.GhostController" })",
       "'VelkGames.Systems.Levels.GhostController' names no level controller"},
      {R"({ "file": "good.json", "speed": "fast" })", "unknown key 'speed'"},
      {R"({ "id": "no-file" })", "missing 'file'"},
      {R"({ "file": 7 })", "'file' must be a string, found number"},
      {R"({ "bonus": "b", "file": "good.json" })", "a bonus level has no board file"},
      {R"(42)", "expected a file name or an object, found number"},
      {R"("")", "the file name is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // The bad entry sits between two good ones. Three levels must come back, with the bad one at
    // index 1 and a playable one still at index 2.
    auto result = Load(std::string(R"({ "levels": [ "good.json", )") + c.entry + R"(, "good.json" ] })");
    ASSERT_NE(result.levels, nullptr);
    ASSERT_EQ(result.levels->Levels.size(), 3u);
    const auto* unreadable = dynamic_cast<const UnreadableLevel*>(result.levels->Levels[1].get());
    ASSERT_NE(unreadable, nullptr);
    EXPECT_THAT(unreadable->Why(), HasSubstr(c.why));
    EXPECT_NE(std::dynamic_pointer_cast<LevelData>(result.levels->Levels[2]), nullptr);
    // One bad entry gives exactly one problem. It carries the same reason as the level in its
    // place, plus the entry's position.
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_THAT(result.problems[0], HasSubstr("Level catalogue entry 1"));
    EXPECT_THAT(result.problems[0], HasSubstr(c.why));
  }
}

TEST_F(LevelCatalogueTest, ACatalogueFileThatCannotBeUsedGivesNoCatalogueAndAnError) {
  std::string tooLong = "{ \"levels\": [";
  // The loop adds 10001 entries and the line after it one more without a comma, giving 10002 in
  // valid JSON. The file is therefore refused for its length and not for its syntax.
  for (int i = 0; i < 10001; ++i) tooLong += "\"good.json\",";
  tooLong += "\"good.json\"] }";
  struct Case {
    const char* text;  // null: no file at all
    const char* why;
  };
  // The table keeps a pointer into tooLong, so that string must not change or go away while the
  // cases run.
  const Case cases[] = {
      {nullptr, "can not be used: "},
      {"{ \"levels\": [ ", "it is not valid JSON"},
      {"[ \"good.json\" ]", "it needs a \"levels\" list"},
      {"", "it is not valid JSON"},
      {tooLong.c_str(), "it lists more than 10000 levels"},
      {"{ \"levels\": [ \"good.json\", \"good.js", "it is not valid JSON"},
      {"{ \"levels\": \"good.json\" }", "it needs a \"levels\" list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "no file");
    // Clears what the previous case left. Removing a file that is not there is no error, so the
    // first case passes through here as well.
    std::filesystem::remove(content.path() / "catalogue.json");
    // The fixture's Load would write a catalogue file, so the case without one has to read the
    // folder directly.
    auto result = c.text ? Load(c.text) : LevelCatalogue::Load(content.path());
    EXPECT_EQ(result.levels, nullptr);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_THAT(result.problems[0], HasSubstr("The level catalogue "));
    EXPECT_THAT(result.problems[0], HasSubstr(c.why));
    EXPECT_TRUE(log.Has(eng::LogType::Error, result.problems[0]));
  }
}

TEST_F(LevelCatalogueTest, ACatalogueThatIsNoPlainFileIsRefusedWithoutBeingOpened) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    // Puts something other than a plain file at the catalogue's path. The path must be free when
    // it is called.
    std::function<void(const fs::path&)> make;
    const char* why;
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }, "it is a folder, not a file"},
      // Opening a pipe for reading would wait for a writer for ever.
      {"a pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "it is not a plain file"},
      {"a link to itself", [](const fs::path& at) { fs::create_symlink(at, at); }, "Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path at = content.path() / "catalogue.json";
    // Removes the folder, pipe or link of the case before. A link is removed itself and not
    // followed, so the one that points to itself can be cleared too.
    fs::remove_all(at);
    c.make(at);
    // The fixture's Load would write to the very path under test, so the folder is read directly.
    auto result = LevelCatalogue::Load(content.path());
    EXPECT_EQ(result.levels, nullptr);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_THAT(result.problems[0], HasSubstr(c.why));
  }
}

}  // namespace
}  // namespace e2e_test

namespace e2e_test {
namespace {

// Boards the content catalogue lists come by key through the content loader; a board it
// lists whose file is gone or broken makes an unreadable level that names its key, and the
// boards it does not list are read from the disk as before.
TEST_F(LevelCatalogueTest, BoardsListedAsContentComeThroughTheLoader) {
  // This board exists while the loader opens the content catalogue and is removed before the
  // levels are read. The failure therefore appears when the board is asked for by its key.
  Write(content.path() / "gone-later.json", Replace(kTwoTapBoard, "gone"));
  Write(content.path() / "damaged.json", "{ not json");
  const std::string catalogue = R"({ "levels": [ "good.json", "gone-later.json", "damaged.json", "untimed.json" ] })";
  eng::ContentLoader loader;
  // Only three of the four boards are listed here. The untimed board is left out on purpose, to
  // take the path that reads from the disk.
  Write(content.path() / "content.json", R"({ "assets": [
      { "key": "levels/good", "type": "text", "file": "good.json" },
      { "key": "levels/gone", "type": "text", "file": "gone-later.json" },
      { "key": "levels/damaged", "type": "text", "file": "damaged.json" } ] })");
  ASSERT_EQ(loader.Open(content.path()), "");
  Write(content.path() / "catalogue.json", catalogue);
  Write(content.path() / "good.json", Replace(kTwoTapBoard, "good"));
  std::string untimed = Replace(kTwoTapBoard, "untimed");
  untimed.replace(untimed.find("\"duration\": 300,"), 16, "");
  Write(content.path() / "untimed.json", untimed);
  std::filesystem::remove(content.path() / "gone-later.json");

  // The loader is passed as a plain pointer and stays owned by the test, which can then look at
  // its counts afterwards.
  const LevelCatalogue::Result result = LevelCatalogue::Load(content.path(), &loader);
  ASSERT_NE(result.levels, nullptr);
  const auto& levels = result.levels->Levels;
  ASSERT_EQ(levels.size(), 4u);
  ASSERT_NE(std::dynamic_pointer_cast<LevelData>(levels[0]), nullptr);
  EXPECT_EQ(levels[0]->ID(), "good");
  const auto* gone = dynamic_cast<const UnreadableLevel*>(levels[1].get());
  ASSERT_NE(gone, nullptr);
  // The reason names the content key, not the file name that the level catalogue uses for the same
  // board.
  EXPECT_THAT(gone->Why(), HasSubstr("'levels/gone'"));
  EXPECT_THAT(gone->Why(), HasSubstr("is missing"));
  const auto* damaged = dynamic_cast<const UnreadableLevel*>(levels[2].get());
  ASSERT_NE(damaged, nullptr);
  EXPECT_THAT(damaged->Why(), HasSubstr("parse error"));
  // Not in the content catalogue: read from the disk, with the same checks.
  const auto* untimedLevel = dynamic_cast<const UnreadableLevel*>(levels[3].get());
  ASSERT_NE(untimedLevel, nullptr);
  EXPECT_THAT(untimedLevel->Why(), HasSubstr("needs a time limit"));
  // The result is still alive here, so a count of zero shows that the built levels do not hold on
  // to the loaded text.
  EXPECT_EQ(loader.ReferenceCount("levels/good"), 0) << "the texts are let go once the boards are built";
}

}  // namespace
}  // namespace e2e_test
