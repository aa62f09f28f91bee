// Reading the level catalogue: the entry forms, and every way an entry or the file itself
// can be unusable.
#include <gmock/gmock.h>

#include "game/flow/catalogue/LevelCatalogue.h"
#include "game/flow/controllers/BonusLevelController.h"
#include "game/flow/controllers/CustomLevelController.h"
#include "game/flow/controllers/DefaultLevelController.h"
#include "game/flow/levels/BonusLevelData.h"
#include "game/flow/levels/LevelData.h"
#include "tests/game/e2e/GameSession.h"

namespace e2e_test {
namespace {

using ::testing::HasSubstr;
using VelkGames::Systems::Levels::BonusLevelController;
using VelkGames::Systems::Levels::CustomLevelController;
using VelkGames::Systems::Levels::DefaultLevelController;
using VelkGames::Systems::Levels::Data::BonusLevelData;
using VelkGames::Systems::Levels::Data::LevelData;
using VelkGames::Tavron::Levels::LevelCatalogue;

class LevelCatalogueTest : public GameSession {
 protected:
  LevelCatalogue::Result Load(const std::string& catalogue) {
    Write(content.path() / "good.json", Replace(kTwoTapBoard, "good"));
    Write(content.path() / "broken.json", Replace(kBrokenBoard, "broken"));
    std::string untimed = Replace(kTwoTapBoard, "untimed");
    untimed.replace(untimed.find("\"duration\": 300,"), 16, "");
    Write(content.path() / "untimed.json", untimed);
    Write(content.path() / "catalogue.json", catalogue);
    return LevelCatalogue::Load(content.path());
  }
  static std::string Replace(std::string text, const std::string& id) {
    for (auto at = text.find("%ID%"); at != std::string::npos; at = text.find("%ID%")) text.replace(at, 4, id);
    return text;
  }
};

TEST_F(LevelCatalogueTest, EveryEntryFormMakesItsLevel) {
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
  EXPECT_EQ(first->ID(), "good");
  EXPECT_TRUE(first->LevelHandler.valid());
  EXPECT_TRUE(first->LevelControllerType()->Is<DefaultLevelController>());
  EXPECT_EQ(levels[1]->ID(), "renamed");
  EXPECT_TRUE(levels[2]->LevelControllerType()->Is<CustomLevelController>());
  ASSERT_NE(std::dynamic_pointer_cast<BonusLevelData>(levels[3]), nullptr);
  EXPECT_EQ(levels[3]->ID(), "bonus-1");
  EXPECT_TRUE(levels[3]->LevelControllerType()->Is<BonusLevelController>());
}

TEST_F(LevelCatalogueTest, AnUnusableEntryIsLeftOutWithItsPlaceAndWhy) {
  struct Case {
    const char* entry;
    const char* why;
  };
  const Case cases[] = {
      {R"("missing.json")", "Level catalogue entry 1 (missing.json) is left out: "},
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
    auto result = Load(std::string(R"({ "levels": [ "good.json", )") + c.entry + R"(, "good.json" ] })");
    ASSERT_NE(result.levels, nullptr);
    EXPECT_EQ(result.levels->Levels.size(), 2u);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_THAT(result.problems[0], HasSubstr("Level catalogue entry 1"));
    EXPECT_THAT(result.problems[0], HasSubstr(c.why));
  }
}

TEST_F(LevelCatalogueTest, ACatalogueFileThatCannotBeUsedGivesNoCatalogueAndAnError) {
  struct Case {
    const char* text;  // null: no file at all
    const char* why;
  };
  const Case cases[] = {
      {nullptr, "can not be used: "},
      {"{ \"levels\": [ ", "it is not valid JSON"},
      {"[ \"good.json\" ]", "it needs a \"levels\" list"},
      {"{ \"levels\": \"good.json\" }", "it needs a \"levels\" list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "no file");
    std::filesystem::remove(content.path() / "catalogue.json");
    auto result = c.text ? Load(c.text) : LevelCatalogue::Load(content.path());
    EXPECT_EQ(result.levels, nullptr);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_THAT(result.problems[0], HasSubstr("The level catalogue "));
    EXPECT_THAT(result.problems[0], HasSubstr(c.why));
    EXPECT_TRUE(log.Has(eng::LogType::Error, result.problems[0]));
  }
}

}  // namespace
}  // namespace e2e_test
