// The start-up loading screen: its bar's pace, its limit, the jump to 100% when the game
// scene has loaded and the screen's exit, and how percentages are rounded.
#include "engine/base/Time.h"
#include "engine/core/Find.h"
#include "engine/ui/Image.h"
#include "game/flow/scenes/SceneEvents.h"
#include "game/ui/screens/templates/ScreenTemplates.h"
#include "game/ui/screens/widgets/GameOpenLoading.h"
#include "game/ui/screens/widgets/SetGameOpenLoadingPercentageEvent.h"
#include "tests/game/screens/ScreensTestSupport.h"

namespace screens_test {
namespace {

using VelkGames::Systems::Scenes::Events::GameSceneLoadedEvent;
using VelkGames::UI::GameOpenLoadings::GameOpenLoading;
using VelkGames::UI::GameOpenLoadings::SetGameOpenLoadingPercentageEvent;

// Every test talks to the loading screen from outside. SetUp instantiates its template during Boot
// and finds the component, then a test sends limit or scene-loaded events, or calls ChangeValue,
// and lets engine time pass. Progress can be read in three places, the currentPercentage number,
// the text and the slider, and the pace test compares them all. The limit caps the timed climb,
// while the loaded event skips the climb and starts the screen's exit. EarlyLimitTest has its own
// class because it must send its event before the screen is created.
class GameOpenLoadingTest : public ScreensTest {
 protected:
  void SetUp() override {
    Boot([] { eng::Instantiate(VelkGames::UI::Templates::GameOpenLoadingTemplate()); });
    loading = eng::FindObjectOfType<GameOpenLoading>();
    ASSERT_NE(loading, nullptr);
  }
  std::string Shown() const { return loading->percentageText->text(); }
  static void Limit(int percentage) { SetGameOpenLoadingPercentageEvent::Create(percentage)->Send(); }

  GameOpenLoading* loading = nullptr;
};

// The bar gains 5 points per 0.2 s, so 0.7 s allows three steps and shows 15. Raising the limit to
// 80 at 5.05 s resumes from 20: by 6.15 s, 1.1 s later, five more steps give 45.
TEST_F(GameOpenLoadingTest, TheBarClimbsFivePointsEveryFifthOfASecondUpToItsLimit) {
  struct Case {
    int limit;
    double after;  // seconds of real time since the screen appeared
    int shown;
  };
  // Each case carries on from the one before it; the checks fall between two steps.
  const Case cases[] = {{20, 0.1, 0},   {20, 0.3, 5},   {20, 0.7, 15},   {20, 0.9, 20},    {20, 5.05, 20},
                        {80, 6.15, 45}, {80, 8.05, 80}, {80, 12.05, 80}, {100, 13.05, 100}};
  double elapsed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    Limit(c.limit);
    // The table holds times since the start, so only the difference is run: the second case runs
    // 0.3 - 0.1 = 0.2 s.
    RunSeconds(c.after - elapsed);
    elapsed = c.after;
    EXPECT_EQ(loading->currentPercentage, c.shown);
    EXPECT_EQ(Shown(), std::to_string(c.shown) + "%");
    EXPECT_NEAR(loading->slider->value(), c.shown / 100.0f, 1e-4f);
  }
}

TEST_F(GameOpenLoadingTest, TheBarKeepsItsPaceWhileTheGameTimeIsFrozen) {
  Limit(80);
  eng::Time::setTimeScale(0);
  // At 0.2 s a step, 1.1 s of real time holds five steps, hence 25. A climb driven by scaled time
  // would still be at 0.
  RunSeconds(1.1);
  EXPECT_EQ(loading->currentPercentage, 25);
}

TEST_F(GameOpenLoadingTest, TheLoadedGameSceneFillsTheBarAtOnceAndTheScreenLeavesSoonAfter) {
  Limit(80);
  RunSeconds(1.5);
  EXPECT_EQ(loading->currentPercentage, 35);
  GameSceneLoadedEvent::Create(nullptr)->Send();
  EXPECT_EQ(Shown(), "100%");
  // The reference is taken while the screen exists, because afterwards it is the only thing asked
  // whether the object is gone; the loading pointer is not used again.
  eng::Ref<eng::GameObject> screen = loading->gameObject();
  RunSeconds(1.0);  // no more climbing, and no going back
  EXPECT_FALSE(screen) << "the screen removes itself 0.4 s after the game scene has loaded";
  EXPECT_EQ(eng::FindObjectOfType<GameOpenLoading>(), nullptr);
  Limit(100);  // heard by nobody now
}

TEST_F(GameOpenLoadingTest, TheScreenStaysForFourTenthsOfASecondAtFull) {
  GameSceneLoadedEvent::Create(nullptr)->Send();
  eng::Ref<eng::GameObject> screen = loading->gameObject();
  RunSeconds(0.3);
  ASSERT_TRUE(screen);
  EXPECT_EQ(Shown(), "100%");
  RunSeconds(0.2);
  EXPECT_FALSE(screen);
}

TEST_F(GameOpenLoadingTest, PercentagesRoundHalvesToTheEvenNeighbour) {
  struct Case {
    float value;
    const char* shown;
  };
  for (const Case c : {Case{0, "0%"}, Case{0.125f, "12%"}, Case{0.375f, "38%"}, Case{0.625f, "62%"},
                       Case{0.875f, "88%"}, Case{0.999f, "100%"}, Case{1, "100%"}}) {
    SCOPED_TRACE(c.value);
    loading->ChangeValue(c.value);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_FLOAT_EQ(loading->slider->value(), c.value);
  }
}

TEST_F(GameOpenLoadingTest, TheBarsFillFollowsTheSlider) {
  loading->ChangeValue(0.4f);
  std::vector<eng::Image*> images = loading->slider->gameObject()->GetComponentsInChildren<eng::Image>();
  // The slider's object has two images below it, and the second is the fill, so this order matters
  // to the checks that follow.
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[1]->type(), eng::ImageType::Filled);
  EXPECT_FLOAT_EQ(images[1]->fillAmount(), 0.4f);
}

class EarlyLimitTest : public ScreensTest {};

TEST_F(EarlyLimitTest, ALimitSentBeforeTheScreenIsThereIsNotHeard) {
  SetGameOpenLoadingPercentageEvent::Create(80)->Send();
  Boot([] { eng::Instantiate(VelkGames::UI::Templates::GameOpenLoadingTemplate()); });
  auto* loading = eng::FindObjectOfType<GameOpenLoading>();
  ASSERT_NE(loading, nullptr);
  // In 3.5 s there is time for 17 steps, enough for 85 points, so stopping at 20 shows that the
  // starting limit held and not that time ran out.
  RunSeconds(3.5);
  EXPECT_EQ(loading->currentPercentageLimit, 20);
  EXPECT_EQ(loading->currentPercentage, 20);
}

}  // namespace
}  // namespace screens_test
