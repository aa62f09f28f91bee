// The level catalogue and the player's progress through it: moving on after wins, the
// fall-back index, choosing the controller a level names.
#include <gmock/gmock.h>

#include <limits>

#include "game/flow/controllers/BonusLevelController.h"
#include "game/flow/controllers/DefaultLevelController.h"
#include "game/flow/levels/LevelData.h"
#include "game/flow/levels/LevelSystem.h"
#include "game/flow/states/GameStateEvents.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace flow_test {
namespace {

using namespace VelkGames::Systems::Levels;
using namespace VelkGames::Systems::Levels::Data;

// A controller that only notes what it was asked to load.
class RecordingController final : public eng::Component, public ILevelController {
 public:
  // Keeps the level and the previous controller of a request and loads nothing, so a test reads
  // straight after ConfigureAndLoadLevel which level was chosen.
  void LoadLevel(std::shared_ptr<ILevel> level, ILevelController* previous) override {
    loads.push_back({std::move(level), previous});
  }
  // The bare co_return makes the body a coroutine that ends without waiting for a frame.
  eng::Routine LoadLevelAssetsAndConfiguration() override { co_return; }
  eng::Routine UnLoadLevelAssetsAndConfiguration() override { co_return; }

  // The level is shared with the catalogue, while previous is a plain pointer that owns nothing
  // and is null on the first load.
  struct Load {
    std::shared_ptr<ILevel> level;
    ILevelController* previous;
  };
  std::vector<Load> loads;
};

// Each id carries its own index, so "level-10" in a recorded load proves that index 10 was served.
// Entry 0 exists too, although a fresh save starts at 1.
std::shared_ptr<AllLevels> Catalogue(int entries, const std::string& controllerName) {
  auto catalogue = std::make_shared<AllLevels>();
  for (int i = 0; i < entries; ++i) {
    auto level = std::make_shared<LevelData>();
    level->ID("level-" + std::to_string(i));
    level->SetLevelControllerType(controllerName);
    catalogue->Levels.push_back(level);
  }
  return catalogue;
}

class LevelSystemTest : public FlowTest {
 protected:
  // A level's controller name is looked up among the registered classes when it is set, so the
  // registration has to come before a catalogue is built. The fixture's constructor runs ahead of
  // the test body and ensures that.
  LevelSystemTest() { VelkGames::TypeRegistry::Register<RecordingController>(); }

  // The controller goes on a child of the level system's object, because a level is given to a
  // controller found under the system. A null catalogue is allowed and stands for a system that
  // has no levels.
  void StartLevels(std::shared_ptr<AllLevels> catalogue) {
    Boot([catalogue] {
      auto* object = eng::GameObject::Create("LevelSystem");
      object->AddComponent<LevelSystem>()->allLeves = catalogue;
      eng::GameObject::Create("Controller", &object->transform())->AddComponent<RecordingController>();
    });
    levels = Velk::FindRegistered<LevelSystem>();
    ASSERT_NE(levels, nullptr);
    controller = levels->gameObject()->GetComponentInChildren<RecordingController>();
  }
  std::shared_ptr<AllLevels> RecordedCatalogue(int entries) {
    return Catalogue(entries, VelkGames::FullTypeName<RecordingController>());
  }

  // Both are set by StartLevels and belong to their game objects; they are null before it.
  LevelSystem* levels = nullptr;
  RecordingController* controller = nullptr;
};

TEST_F(LevelSystemTest, AFreshSaveStartsAtCatalogueIndexOne) {
  StartLevels(RecordedCatalogue(12));
  EXPECT_EQ(levels->CurrentLevelNumber(), 1);
  EXPECT_EQ(levels->HighestLevelNumber(), 1);
  levels->ConfigureAndLoadLevel();
  ASSERT_EQ(controller->loads.size(), 1u);
  EXPECT_EQ(controller->loads[0].level->ID(), "level-1");
  EXPECT_EQ(controller->loads[0].previous, nullptr);
  EXPECT_EQ(levels->CurrentLevelController(), controller);
}

// With 50 entries the valid indexes are 0 to 49. A win at 48 gives 49, while a win at 49 would
// give 50 and goes to the loop index instead. The highest number does not wrap: it becomes 50
// there. A negative number is just counted up, -3 to -2, and is not corrected by a win.
TEST_F(LevelSystemTest, WinsMoveBothNumbersOnAndWrapToTheLoopIndex) {
  struct Case {
    std::int32_t from;
    std::int32_t expectedIndex;
  };
  StartLevels(RecordedCatalogue(50));
  for (const Case c : {Case{1, 2}, Case{48, 49}, Case{49, LevelSystem::LOOP_LEVEL_INDEX},
                       Case{1000, LevelSystem::LOOP_LEVEL_INDEX}, Case{-3, -2}}) {
    SCOPED_TRACE(c.from);
    // Sets the highest number as well, even downwards: the case before -3 leaves it at 1001, and
    // the win after this call must still give -2.
    levels->SetLevelIndex(c.from);
    // The win goes through the event and not through IncreaseLevel, so this also covers the
    // system's subscription. No frame runs before the checks, so the handler has to do its work
    // within Send.
    VelkGames::Systems::GameStates::Events::GameWonEvent::Create(nullptr)->Send();
    EXPECT_EQ(levels->CurrentLevelNumber(), c.expectedIndex);
    EXPECT_EQ(levels->HighestLevelNumber(), c.from + 1);
  }
}

// An unknown id sets the current number to -1 and leaves the highest alone. The load then falls
// back to index 10, which a catalogue of 12 has, and writes that index back as the current number.
TEST_F(LevelSystemTest, AnIndexOutsideTheCatalogueLoadsTheLoopIndexWithAnError) {
  StartLevels(RecordedCatalogue(12));
  levels->SetCurrentLevelNumberViaID("no-such-level");
  EXPECT_EQ(levels->CurrentLevelNumber(), -1);
  EXPECT_EQ(levels->HighestLevelNumber(), 1);
  levels->ConfigureAndLoadLevel();
  EXPECT_TRUE(log.Has(eng::LogType::Error, "CurrentLevel number is out of index of AllLevels."));
  EXPECT_EQ(levels->CurrentLevelNumber(), LevelSystem::LOOP_LEVEL_INDEX);
  ASSERT_EQ(controller->loads.size(), 1u);
  EXPECT_EQ(controller->loads[0].level->ID(), "level-10");
}

// Index 0 lies below the fresh start of 1, so choosing it by id must not pull the highest number
// down.
TEST_F(LevelSystemTest, ALevelIsFoundByItsId) {
  StartLevels(RecordedCatalogue(12));
  levels->SetCurrentLevelNumberViaID("level-0");
  levels->ConfigureAndLoadLevel();
  EXPECT_EQ(controller->loads.at(0).level->ID(), "level-0");
  EXPECT_EQ(levels->HighestLevelNumber(), 1);
}

// Five entries end at index 4, so both the requested 7 and the fall-back 10 lie outside. The
// fall-back needs a range check of its own.
TEST_F(LevelSystemTest, ACatalogueTooShortForTheLoopIndexLoadsNothingRatherThanReadingPastItsEnd) {
  StartLevels(RecordedCatalogue(5));
  levels->SetLevelIndex(7);
  levels->ConfigureAndLoadLevel();
  EXPECT_TRUE(log.Has(eng::LogType::Error, "CurrentLevel number is out of index of AllLevels."));
  EXPECT_EQ(levels->CurrentLevel(), nullptr);
  EXPECT_TRUE(controller->loads.empty());
  // The catalogue cannot serve this place; the place is kept for when it can.
  EXPECT_EQ(levels->CurrentLevelNumber(), 7);
}

// Adding one to the largest 32-bit value would overflow, which is undefined for signed integers,
// so the highest number stays put. The current number has no entry to move to among 12 and takes
// the loop index.
TEST_F(LevelSystemTest, TheLevelCountStopsAtItsLargestValue) {
  StartLevels(RecordedCatalogue(12));
  levels->SetLevelIndex(std::numeric_limits<std::int32_t>::max());
  levels->IncreaseLevel();
  EXPECT_EQ(levels->HighestLevelNumber(), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(levels->CurrentLevelNumber(), VelkGames::Systems::Levels::LevelSystem::LOOP_LEVEL_INDEX);
}

// A missing catalogue takes the same error path as an index out of range, and must not be
// dereferenced on the way.
TEST_F(LevelSystemTest, NoCatalogueLoadsNothing) {
  StartLevels(nullptr);
  levels->ConfigureAndLoadLevel();
  EXPECT_TRUE(log.Has(eng::LogType::Error, "CurrentLevel number is out of index of AllLevels."));
  EXPECT_TRUE(controller->loads.empty());
}

// Both levels name the same class, so the controller receives itself as previous. An
// implementation has to cope with that when it unloads the previous level before loading its own.
TEST_F(LevelSystemTest, TheSameControllerIsBothPreviousAndCurrentOnTheSecondLoad) {
  StartLevels(RecordedCatalogue(12));
  levels->ConfigureAndLoadLevel();
  levels->IncreaseLevel();
  levels->ConfigureAndLoadLevel();
  ASSERT_EQ(controller->loads.size(), 2u);
  EXPECT_EQ(controller->loads[1].previous, controller);
  EXPECT_EQ(controller->loads[1].level->ID(), "level-2");
}

// Entry 1 is the one a fresh save loads. Its class is a real one, but no such component sits under
// the system, so the search finds nothing and the current controller stays null.
TEST_F(LevelSystemTest, ALevelWhoseControllerIsNotUnderTheSystemIsSkippedSilently) {
  auto catalogue = RecordedCatalogue(12);
  catalogue->Levels[1]->SetLevelControllerType(
      BaseLevel::StoredNameOf(VelkGames::FullTypeName<BonusLevelController>()));
  StartLevels(catalogue);
  // Drops what start-up logged, so the error count below covers the load alone.
  log.Clear();
  levels->ConfigureAndLoadLevel();
  EXPECT_TRUE(controller->loads.empty());
  EXPECT_EQ(levels->CurrentLevelController(), nullptr);
  EXPECT_EQ(log.CountOf(eng::LogType::Error), 0u);
}

// The name is resolved as soon as it is set, with no level system running. A failed lookup leaves
// the type null instead of returning to the default, which a newly made level has from the start.
TEST_F(LevelSystemTest, AControllerNameThatNamesNoClassIsWarnedAboutAndMatchesNoController) {
  LevelData level;
  level.SetLevelControllerType("VelkGames.Systems.Levels.GhostLevelController, Tavron");
  EXPECT_TRUE(log.Has(eng::LogType::Warning,
                      "'VelkGames.Systems.Levels.GhostLevelController, Tavron' was referenced but class type was not found."));
  EXPECT_EQ(level.LevelControllerType(), nullptr);
  LevelData byDefault;
  ASSERT_NE(byDefault.LevelControllerType(), nullptr);
  EXPECT_TRUE(byDefault.LevelControllerType()->Is<DefaultLevelController>());
  EXPECT_EQ(byDefault.StoredLevelControllerType(), "VelkGames.Systems.Levels.DefaultLevelController, Tavron");
}

// One increase takes both numbers from 1 to 2. The reads are strict: at throws for a missing key
// and std::get throws if the value was stored as another type, so the keys and the 32-bit type are
// part of the saved format.
TEST_F(LevelSystemTest, BothNumbersAreSaved) {
  StartLevels(RecordedCatalogue(12));
  levels->IncreaseLevel();
  Velk::GetSystem<SaveSystem>()->SaveAll();
  const auto& table = Velk::GetSystem<SaveSystem>()->saveData();
  EXPECT_EQ(std::get<std::int32_t>(table.at("Velk.Level.CurrentLevelNumber")), 2);
  EXPECT_EQ(std::get<std::int32_t>(table.at("Velk.Level.HighestLevelNumber")), 2);
}

}  // namespace
}  // namespace flow_test
