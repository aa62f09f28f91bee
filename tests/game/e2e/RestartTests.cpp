// Quitting and starting again in the same persistent folder. The first run lives in a child
// process, so the second starts with fresh process-wide state, as a new launch does.
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include "tests/game/e2e/GameSession.h"

namespace e2e_test {
namespace {

class RestartTest : public GameSession {
 protected:
  // Plays the first level to its win, then, if asked, sends the app to the background (the
  // store saves there), and quits. Runs in a child; true when the child got that far.
  bool FirstRun(bool pauseBeforeQuit) {
    const pid_t child = fork();
    if (child == 0) _exit(PlayAndQuit(pauseBeforeQuit) ? 0 : 1);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  bool PlayAndQuit(bool pauseBeforeQuit) {
    Start();
    if (!engine.RunUntil([&] { return LevelShown(); }, 300)) return false;
    TapHole("pin");
    TapHole("free");
    if (!engine.RunUntil([&] { return states->IsGameWon(); }, 300)) return false;
    if (pauseBeforeQuit) {
      backend.InjectPause(true);
      engine.Frame();
    }
    engine.Quit();
    return levels->CurrentLevelNumber() == 2;
  }
};

TEST_F(RestartTest, AStartAfterAPauseAndQuitResumesAtTheSavedLevel) {
  WriteTwoTapCatalogue(12);
  ASSERT_TRUE(FirstRun(/*pauseBeforeQuit=*/true));
  ASSERT_TRUE(std::filesystem::exists(persistent.path() / "Save.dat"));
  Start();
  RunUntilLevelShown();
  EXPECT_EQ(levels->CurrentLevelNumber(), 2);
  EXPECT_EQ(levels->HighestLevelNumber(), 2);
  EXPECT_EQ(BoardId(), "level-02");
  EXPECT_EQ(states->GamesWon(), 1);
  EXPECT_EQ(states->GamesStarted(), 1);
}

// Quitting writes nothing, but the win itself was saved: a quit (or a crash) without a
// pause still resumes after the won level.
TEST_F(RestartTest, AWinIsKeptWhenTheGameQuitsWithoutAPause) {
  WriteTwoTapCatalogue(12);
  ASSERT_TRUE(FirstRun(/*pauseBeforeQuit=*/false));
  EXPECT_TRUE(std::filesystem::exists(persistent.path() / "Save.dat"));
  Start();
  RunUntilLevelShown();
  EXPECT_EQ(levels->CurrentLevelNumber(), 2);
  EXPECT_EQ(BoardId(), "level-02");
}

}  // namespace
}  // namespace e2e_test
