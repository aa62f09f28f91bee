// The autoplay bot in a running game: it hears the level load, taps the stored solution
// through the input queue at a player's pace, and stops when the level is decided.
#include <gtest/gtest.h>

#include "engine/base/Time.h"
#include "game/bot/AutoplayBot.h"
#include "game/bot/BoardSession.h"
#include "game/bot/TapSequence.h"
#include "tests/tools/ToolTestSupport.h"

namespace tools_test {
namespace {

using namespace VelkGames::Tavron::Bot;

struct BotRig {
  HeadlessGame game{1.0 / 30.0};  // a real frame rate: the bot waits frames, not moves
  AutoplayBot* bot = nullptr;
  std::vector<std::string> asked;

  explicit BotRig(std::optional<std::vector<std::string>> solution) {
    auto* object = eng::GameObject::Create("Autoplay");
    eng::DontDestroyOnLoad(object);
    bot = object->AddComponent<AutoplayBot>();
    bot->pauseAfterRest = 0.5;
    bot->solutions = [this, solution](const std::string& id) {
      asked.push_back(id);
      return solution;
    };
    bot->pointer = [this](const eng::InputEvent& event) { game.backend().Inject(event); };
  }
  bool RunFor(double seconds, const std::function<bool()>& done) {
    const double until = eng::Time::time() + seconds;
    while (eng::Time::time() < until) {
      if (done()) return true;
      game.Frame();
    }
    return done();
  }
};

TEST(AutoplayBot, PlaysTheStoredSolutionOfTheLoadedLevel) {
  BotRig rig(std::vector<std::string>{"a", "left", "b", "right"});
  BoardSession session(rig.game, Parse(kTwoScrewBoard));
  EXPECT_EQ(rig.asked, std::vector<std::string>{"two-screw"});
  EXPECT_TRUE(rig.RunFor(30, [&] {
    return session.probe().PlatesLeft().empty();
  }));
  EXPECT_EQ(rig.bot->TapsMade(), 4);
  // At a player's pace: half a second's pause before each of the four taps at the least.
  EXPECT_GT(eng::Time::time(), 2.0);
  EXPECT_TRUE(rig.RunFor(2, [&] { return !rig.bot->Playing(); }));
}

TEST(AutoplayBot, StopsWhenTheLevelIsLost) {
  BotRig rig(std::vector<std::string>{"a", "ahead", "a", "ahead"});
  BoardSession session(rig.game, Parse(kDeadEndBoard));
  EXPECT_TRUE(rig.RunFor(30, [&] { return !rig.bot->Playing(); }));
  EXPECT_EQ(rig.bot->TapsMade(), 2);
}

TEST(AutoplayBot, LeavesALevelWithoutASolutionAlone) {
  BotRig rig(std::nullopt);
  BoardSession session(rig.game, Parse(kTwoScrewBoard));
  rig.RunFor(3, [] { return false; });
  EXPECT_FALSE(rig.bot->Playing());
  EXPECT_EQ(rig.bot->TapsMade(), 0);
  EXPECT_EQ(session.probe().PlatesLeft(), std::vector<std::string>{"red"});
}

TEST(LoadStoredSolution, ReadsTheSolutionBesideTheLevels) {
  TempFolder folder;
  folder.Write("solutions/level_007.txt", "h1, h2,\nh3,h4\n");
  folder.Write("solutions/broken.txt", "h1,,h2");
  EXPECT_EQ(LoadStoredSolution(folder.path(), "level_007"), (std::vector<std::string>{"h1", "h2", "h3", "h4"}));
  EXPECT_EQ(LoadStoredSolution(folder.path(), "broken"), std::nullopt);
  EXPECT_EQ(LoadStoredSolution(folder.path(), "missing"), std::nullopt);
}

}  // namespace
}  // namespace tools_test
