// Nothing the player earned is lost or skipped by a restart in a bad moment, a catalogue
// that cannot be read, or time spent away from the game.
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <functional>

#include "engine/base/Time.h"
#include "game/flow/levels/LevelEvents.h"
#include "game/flow/states/GameStateEvents.h"
#include "game/puzzle/blocks/BlockOutEvent.h"
#include "game/scoring/TimePanel.h"
#include "game/ui/screens/windows/GameFailedWindow.h"
#include "game/ui/screens/widgets/LevelsUnavailableNotice.h"
#include "game/ui/screens/widgets/RestartButton.h"
#include "tests/game/e2e/GameSession.h"

namespace e2e_test {
namespace {

using namespace VelkGames::Systems::GameStates::Events;
using VelkGames::Systems::EventSystem::EventManager;
using VelkGames::Systems::Levels::Events::LevelLoadedEvent;
using VelkGames::Systems::Windows::MainUIWindows::GameFailedWindow;
using VelkGames::Tavron::Blocks::BlockOutEvent;
using VelkGames::UI::Level::LevelsUnavailableNotice;
using VelkGames::UI::Level::RestartButton;

// A plate of the two-tap board, but with a clock of one second.
std::string WithDuration(const char* board, const char* seconds) {
  std::string text = board;
  text.replace(text.find("\"duration\": 300"), 15, std::string("\"duration\": ") + seconds);
  return text;
}

class ProgressSafetyTest : public GameSession {
 protected:
  ProgressSafetyTest() {
    EventManager::RegisterHandler<BlockOutEvent>(this, &ProgressSafetyTest::OnBlockOut);
  }
  ~ProgressSafetyTest() override { EventManager::UnregisterHandler<BlockOutEvent>(this, &ProgressSafetyTest::OnBlockOut); }

  void OnBlockOut(const BlockOutEvent&) {
    if (levels && levels->IsLevelLoading()) ++platesOutDuringALoad;
  }

  void TapRestart() {
    auto* restart = eng::FindObjectOfType<RestartButton>();
    ASSERT_NE(restart, nullptr);
    ASSERT_TRUE(restart->CanRestart());
    restart->_RestartLevel();  // what its click does
  }
  // Any failed screen in the scenes, registered or not yet.
  static bool FailedScreenUp() {
    auto* window = eng::FindObjectOfType<GameFailedWindow>();
    return window && (window->IsVisible() || window->IsAppearing());
  }
  void PlayTwoTapLevel() {
    TapHole("pin");
    TapHole("free");
    ASSERT_TRUE(engine.RunUntil([&] { return states->IsGameWon(); }, 300)) << "the level was not won";
  }

  int platesOutDuringALoad = 0;
  EventRecorder<GameWonEvent> won{"won"};
  EventRecorder<GameFailedEvent> failed{"failed"};
  EventRecorder<LevelLoadedEvent> loaded{"level loaded"};
};

TEST_F(ProgressSafetyTest, ARestartWhileTheLastPlateLeavesReplaysTheSameLevelAndSkipsNone) {
  WriteTwoTapCatalogue(12);
  Start();
  RunUntilLevelShown();
  // Level 1 played through shows how long its plate takes to leave after the last tap.
  TapHole("pin");
  TapHole("free");
  int exitFrames = 0;
  while (!states->IsGameWon() && exitFrames < 300) {
    engine.Frame();
    ++exitFrames;
  }
  ASSERT_TRUE(states->IsGameWon());
  ASSERT_GT(exitFrames, 4);
  levels->ConfigureAndLoadLevel();
  RunUntilLevelShown();
  ASSERT_EQ(BoardId(), "level-02");

  // Level 2: the restart comes a few frames before its plate leaves, inside the loading
  // window's fade, while the old board is still there.
  TapHole("pin");
  TapHole("free");
  engine.RunFrames(exitFrames - 3);
  ASSERT_FALSE(states->IsGameWon());
  TapRestart();
  RunUntilLevelShown();
  ASSERT_EQ(loaded.count(), 3);
  ASSERT_EQ(platesOutDuringALoad, 1) << "the plate must leave during the load for this case to mean anything";
  EXPECT_EQ(won.count(), 1);
  EXPECT_EQ(states->GamesWon(), 1);
  EXPECT_EQ(levels->CurrentLevelNumber(), 2);
  EXPECT_EQ(levels->HighestLevelNumber(), 2);
  EXPECT_EQ(BoardId(), "level-02");
  EXPECT_FALSE(states->IsGameWon());
  // The level replayed counts as it should: the next one is level 3, none skipped.
  PlayTwoTapLevel();
  EXPECT_EQ(levels->CurrentLevelNumber(), 3);
  EXPECT_EQ(levels->HighestLevelNumber(), 3);
}

// A board that would end on its own while a restart loads: the stuck check, or the clock
// running out during play. Neither may fail the level the restart is bringing.
TEST_F(ProgressSafetyTest, AnEndingDueWhileARestartLoadsDoesNotCount) {
  struct Case {
    const char* what;
    std::string board;
    bool startPlaying;  // the clock only runs in play
  };
  const Case cases[] = {
      {"stuck board", kStuckBoard, false},
      {"clock running out", WithDuration(kTwoTapBoard, "1"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One process holds one game; each case runs in a child of its own.
    const pid_t child = fork();
    if (child == 0) {
      WriteCatalogue({{"level-00.json", kTwoTapBoard}, {"level-01.json", c.board.c_str()}});
      Start();
      bool ok = engine.RunUntil([&] { return LevelShown(); }, 300);
      if (ok && c.startPlaying) {
        TapHole("free");  // a tap on an empty hole starts play and moves nothing
        ok = states->IsGamePlaying();
      }
      // The ending is due within a second; the restart comes well before it and its load
      // outlasts it.
      const double dueAt = c.startPlaying ? eng::Time::time() + 1.0 : Board()->LastAvailableTime() + Board()->failCheckDuration;
      engine.RunUntil([&] { return eng::Time::time() >= dueAt - 0.15; }, 120);
      if (ok) TapRestart();
      ok = ok && engine.RunUntil([&] { return loaded.count() == 2; }, 300);
      const bool endedDuringLoad = failed.count() != 0 || states->GamesFailed() != 0;
      const bool passedDue = eng::Time::time() > dueAt;
      std::fprintf(stderr, "loaded again: %d, failed during the load: %d, the ending was due during it: %d\n", ok,
                   endedDuringLoad, passedDue);
      _exit(ok && !endedDuringLoad && passedDue && !FailedScreenUp() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
}

// A board announced a frame or two after a loss (a load already under way when the old
// board gave up): the ready state must end up on screen, not the failed screen.
TEST_F(ProgressSafetyTest, ABoardAnnouncedJustAfterALossLeavesNoFailedScreen) {
  WriteTwoTapCatalogue(12);
  Start();
  RunUntilLevelShown();
  for (int framesBetween = 0; framesBetween <= 4; ++framesBetween) {
    SCOPED_TRACE(framesBetween);
    states->FailGame(VelkGames::MatchGame::Commons::GameEndData(VelkGames::MatchGame::Commons::GameEndType::FailedOutOfSpace));
    ASSERT_TRUE(states->IsGameFailed());
    engine.RunFrames(framesBetween);
    // What the level controller does when its board is built.
    levels->LevelLoaded(levels->CurrentLevel(), nullptr);
    engine.RunFrames(90);  // long past every appear and disappear animation
    EXPECT_FALSE(states->IsGameFailed());
    EXPECT_FALSE(FailedScreenUp());
  }
}

// A player well into the game starts once with a damaged catalogue: the game says the
// levels could not be read, and the next start with the catalogue mended resumes where the
// player was. Each start runs in a child process, as a new launch would.
class DamagedCatalogueTest : public ProgressSafetyTest {
 protected:
  static constexpr int PLACE = 11;

  // Runs `run` as one launch of the game; true when it returned true.
  static bool Launch(const std::function<bool()>& run) {
    const pid_t child = fork();
    if (child == 0) _exit(run() ? 0 : 1);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  // Goes to the background (the store saves there) and quits.
  void SaveAndQuit() {
    backend.InjectPause(true);
    engine.Frame();
    engine.Quit();
  }
  bool NoticeShowing() {
    auto* notice = eng::FindObjectOfType<LevelsUnavailableNotice>();
    return notice && notice->Showing();
  }
};

TEST_F(DamagedCatalogueTest, LeavesTheSavedPlaceAloneAndTellsThePlayer) {
  namespace fs = std::filesystem;
  WriteTwoTapCatalogue(14);
  const std::string good = [&] {
    std::ifstream in(content.path() / "catalogue.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  ASSERT_TRUE(Launch([&] {
    Start();
    if (!engine.RunUntil([&] { return LevelShown(); }, 300)) return false;
    levels->SetLevelIndex(PLACE);
    SaveAndQuit();
    return true;
  }));

  struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;
    const char* says;  // in the notice's line of detail
  };
  const Case cases[] = {
      {"cut short", [&](const fs::path& at) { Write(at, good.substr(0, good.size() / 2)); }, "not valid JSON"},
      {"empty file", [](const fs::path& at) { Write(at, ""); }, "not valid JSON"},
      {"no levels", [](const fs::path& at) { Write(at, R"({ "levels": [] })"); }, "lists no levels"},
      {"too few levels", [](const fs::path& at) { Write(at, R"({ "levels": [ "level-00.json", "level-01.json" ] })"); },
       "lists 2 levels, too few to play level 11"},
      {"every board gone", [&](const fs::path& at) { Write(at, good); for (int i = 0; i < 14; ++i) fs::remove(at.parent_path() / Name(i)); },
       "None of the levels in the catalogue can be read"},
      {"gone", [](const fs::path& at) { fs::remove(at); }, "can not be used"},
      {"a folder", [](const fs::path& at) { fs::remove(at); fs::create_directory(at); }, "it is a folder, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path catalogue = content.path() / "catalogue.json";
    c.damage(catalogue);
    EXPECT_TRUE(Launch([&] {
      Start();
      const bool told = engine.RunUntil([&] { return NoticeShowing(); }, 300);
      auto* notice = eng::FindObjectOfType<LevelsUnavailableNotice>();
      const std::string detail = notice && notice->detailText ? notice->detailText->text() : "";
      std::fprintf(stderr, "notice shown: %d, detail: %s, level %d/%d\n", told, detail.c_str(),
                   levels->CurrentLevelNumber(), levels->HighestLevelNumber());
      const bool kept = levels->CurrentLevelNumber() == PLACE && levels->HighestLevelNumber() == PLACE;
      engine.RunFrames(60);
      // Nothing covers the notice: the loading window waits for a level that never comes.
      const bool uncovered = LoadingWindow() && LoadingWindow()->Group()->alpha() == 0;
      SaveAndQuit();
      return told && kept && uncovered && detail.find(c.says) != std::string::npos;
    }));
    // Mended, the game goes on from the saved place.
    fs::remove_all(catalogue);
    WriteTwoTapCatalogue(14);
    EXPECT_TRUE(Launch([&] {
      Start();
      const bool shown = engine.RunUntil([&] { return LevelShown(); }, 300);
      std::fprintf(stderr, "after mending: level %d, board %s\n", levels->CurrentLevelNumber(), BoardId().c_str());
      return shown && levels->CurrentLevelNumber() == PLACE && BoardId() == "level-11" && !NoticeShowing();
    }));
  }
}

TEST_F(ProgressSafetyTest, TheClockStandsStillWhileTheGameIsAway) {
  WriteCatalogue({{"level-00.json", kTwoTapBoard}, {"level-01.json", WithDuration(kTwoTapBoard, "10").c_str()}});
  Start();
  RunUntilLevelShown();
  TapHole("free");
  ASSERT_TRUE(states->IsGamePlaying());
  engine.RunFrames(90);  // a second and a half of play
  auto* clock = eng::FindObjectOfType<VelkGames::MatchGame::UI::TimePanel>();
  ASSERT_NE(clock, nullptr);
  const float left = clock->Time();
  const double gameTime = eng::Time::time();

  backend.InjectPause(true);
  engine.RunFrames(5 * 60);  // five seconds away
  // (The frame that brought the pause had run its time already.)
  EXPECT_LT(eng::Time::time() - gameTime, 0.02) << "game time went on while the game was away";
  const double whileAway = eng::Time::time();
  engine.RunFrames(60);
  EXPECT_EQ(eng::Time::time(), whileAway);
  EXPECT_EQ(clock->Time(), left);
  backend.InjectPause(false);
  engine.Frame();
  EXPECT_EQ(clock->Time(), left);
  EXPECT_LT(eng::Time::time() - gameTime, 0.1) << "the time away was counted when the game came back";
  EXPECT_FALSE(states->IsGameFailed());
  EXPECT_TRUE(states->IsGamePlaying());
  // Back in play the clock goes on counting.
  engine.RunFrames(2 * 60);
  EXPECT_LT(clock->Time(), left);
}

}  // namespace
}  // namespace e2e_test
