// The level widgets: play and restart buttons that take one click per enabling, the level
// number panel, and the button that shrinks while pressed.
#include "engine/core/Find.h"
#include "game/scoring/HudTemplates.h"
#include "game/ui/screens/widgets/AnimatedButton.h"
#include "game/ui/screens/widgets/LevelPanel.h"
#include "game/ui/screens/widgets/PlayButton.h"
#include "game/ui/screens/widgets/RestartButton.h"
#include "game/ui/screens/windows/MainMenuWindow.h"
#include "tests/game/screens/ScreensTestSupport.h"

namespace screens_test {
namespace {

using namespace VelkGames::UI::Level;
using VelkGames::Systems::Windows::MainUIWindows::MainMenuWindow;
using VelkGames::UI::Buttons::AnimatedButton;

class LevelWidgetTest : public ScreensTest {
 protected:
  void SetUp() override {
    Boot([] { eng::Instantiate(VelkGames::UI::Templates::LevelHudTemplate()); });
    engine.Frame();
  }
};

TEST_F(LevelWidgetTest, TheMainMenusPlayButtonLoadsOncePerEnabling) {
  auto* menu = Window<MainMenuWindow>();
  ASSERT_NE(menu, nullptr);
  auto* play = menu->gameObject()->GetComponentInChildren<PlayButton>();
  ASSERT_NE(play, nullptr);
  Tap(*play->gameObject());
  Tap(*play->gameObject());
  EXPECT_EQ(Loads(), 1);
  play->gameObject()->SetActive(false);
  play->gameObject()->SetActive(true);
  Tap(*play->gameObject());
  EXPECT_EQ(Loads(), 2);
}

TEST_F(LevelWidgetTest, TheRestartButtonReloadsOnceUntilTheReloadedLevelShowsItAgain) {
  LoadLevel();
  engine.Frame();
  auto* restart = eng::FindObjectOfType<RestartButton>();
  ASSERT_NE(restart, nullptr);
  Tap(*restart->gameObject());
  Tap(*restart->gameObject());
  EXPECT_EQ(Loads(), 2);
  EXPECT_EQ(controller->loads.back()->ID(), "level-1");  // the same level again

  VelkGames::Systems::Levels::Events::LevelLoadedEvent::Create(levels->CurrentLevel())->Send();
  engine.Frame();
  Tap(*restart->gameObject());
  EXPECT_EQ(Loads(), 3);
}

TEST_F(LevelWidgetTest, TheLevelPanelShowsTheHighestLevelReachedAndTheNextOne) {
  auto* panel = eng::FindObjectOfType<LevelPanel>();
  ASSERT_NE(panel, nullptr);
  levels->SetLevelIndex(7);
  levels->CurrentLevelNumber(3);  // replaying an earlier level
  LoadLevel();
  EXPECT_EQ(panel->levelText->text(), "7");
  EXPECT_EQ(panel->levelNextText->text(), "8");
}

// The circles hold two figures at the template's size; a longer number is set smaller, and
// a short one after it gets the full size back.
TEST_F(LevelWidgetTest, TheLevelPanelSetsLongNumbersSmallerToKeepThemInTheirCircles) {
  auto* panel = eng::FindObjectOfType<LevelPanel>();
  ASSERT_NE(panel, nullptr);
  const int full = panel->levelText->fontSize();
  std::map<int, int> sizes;
  for (const int number : {7, 99, 111, 1234, 9}) {
    levels->SetLevelIndex(number);
    levels->CurrentLevelNumber(3);
    LoadLevel();
    sizes[number] = panel->levelText->fontSize();
    EXPECT_EQ(panel->levelText->text(), std::to_string(number));
  }
  EXPECT_EQ(sizes[7], full);
  EXPECT_EQ(sizes[9], full);
  EXPECT_EQ(panel->levelNextText->fontSize(), full);
  EXPECT_LT(sizes[111], full);
  EXPECT_LT(sizes[1234], sizes[111]);
  // Three figures at their size take no more width than two at the full size.
  EXPECT_LE(3 * sizes[111], 2 * full + full / 2);
}

TEST_F(LevelWidgetTest, AButtonShrinksWhileHeldAndSpringsBackWhenLifted) {
  auto* menu = Window<MainMenuWindow>();
  auto* button = menu->gameObject()->GetComponentInChildren<AnimatedButton>();
  ASSERT_NE(button, nullptr);
  eng::Transform& pose = *button->transform();
  const eng::Vector2 point = ScreenCentreOf(*button->gameObject());
  backend.Inject({eng::InputEvent::Kind::Down, 0, point, false});
  RunSeconds(0.2);
  EXPECT_NEAR(pose.localScale().x, 0.95f, 1e-4f);
  backend.Inject({eng::InputEvent::Kind::Up, 0, point, false});
  RunSeconds(0.05);
  EXPECT_GT(pose.localScale().x, 0.95f);
  EXPECT_LT(pose.localScale().x, 1.0f);
  RunSeconds(0.1);
  EXPECT_NEAR(pose.localScale().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace screens_test
