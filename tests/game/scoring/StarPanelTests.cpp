// The star panel: the count it shows and the star that flies into it.
#include "engine/core/Find.h"
#include "engine/ui/Canvas.h"
#include "game/scoring/HudTemplates.h"
#include "game/scoring/StarPanel.h"
#include "tests/game/screens/ScreensTestSupport.h"

namespace screens_test {
namespace {

using VelkGames::MatchGame::Systems::StarSystem;
using VelkGames::MatchGame::UI::GiveExtraTimeStarsEvent;
using VelkGames::MatchGame::UI::StarPanel;

// Each test starts with a canvas, a star count of 4 and a panel created from its template. The
// tests then either change the count through the star system or send the event that launches a
// flying star, and compare the panel's text with the system's own count. Time has to be run for a
// flight to finish.
class StarPanelTest : public ScreensTest {
 protected:
  void SetUp() override {
    Boot();
    hud = eng::GameObject::Create("HUD");
    eng::RectTransform::Of(*hud);
    hud->AddComponent<eng::Canvas>();
    stars = Velk::GetSystem<StarSystem>();
    // Added before the panel exists, so the first test proves that the panel reads the current
    // count when it appears and does not wait for a change.
    stars->AddStar(4);
    eng::Instantiate(VelkGames::UI::Templates::StarPanelTemplate(), &hud->transform());
    panel = eng::FindObjectOfType<StarPanel>();
    ASSERT_NE(panel, nullptr);
  }
  std::string Shown() const { return panel->starCountText->text(); }
  // Recognises a star in flight by its object name, and leaves out those already marked for
  // destruction.
  int FlyingStars() const {
    int count = 0;
    for (eng::Image* image : eng::FindObjectsOfType<eng::Image>())
      if (image->gameObject()->name() == "Coin" && !image->gameObject()->isPendingDestroy()) ++count;
    return count;
  }

  eng::GameObject* hud = nullptr;
  StarSystem* stars = nullptr;
  StarPanel* panel = nullptr;
};

TEST_F(StarPanelTest, ShowsTheCountAndFollowsItsChangesWhileOn) {
  EXPECT_EQ(Shown(), "4");
  stars->AddStar(3);
  EXPECT_EQ(Shown(), "7");
  panel->gameObject()->SetActive(false);
  stars->SpendStar(2);
  EXPECT_EQ(Shown(), "7");
  // The change from 7 to 5 was missed while the panel was off, so it has to read the count again
  // on being switched on.
  panel->gameObject()->SetActive(true);
  EXPECT_EQ(Shown(), "5");
}

TEST_F(StarPanelTest, AStarFliesFromTheElementAndCountsWhenItLands) {
  auto* from = eng::GameObject::Create("Reward", &hud->transform());
  eng::RectTransform& rect = eng::RectTransform::Of(*from);
  rect.setAnchoredPosition({0, -600});
  GiveExtraTimeStarsEvent::Create(&rect)->Send();
  EXPECT_EQ(FlyingStars(), 1);
  // The star is still in the air at 0.6 s and has landed by 0.75 s; the count must change on
  // landing, not at launch.
  RunSeconds(0.6);
  EXPECT_EQ(Shown(), "4");
  RunSeconds(0.15);
  EXPECT_EQ(Shown(), "5");
  EXPECT_EQ(stars->StarCount(), 5);
  EXPECT_EQ(FlyingStars(), 0);
}

TEST_F(StarPanelTest, AStarFromAnElementThatIsGoneIsNotGiven) {
  auto* from = eng::GameObject::Create("Reward", &hud->transform());
  auto event = GiveExtraTimeStarsEvent::Create(&eng::RectTransform::Of(*from));
  // Destroyed after the event was made but before it is sent, so the handler receives an element
  // that no longer exists.
  eng::DestroyImmediate(from);
  event->Send();
  // Longer than the flight in the test above, so a star launched by mistake would have been
  // counted.
  RunSeconds(1);
  EXPECT_EQ(stars->StarCount(), 4);
  EXPECT_TRUE(log.HasPrefix(eng::LogType::Warning, "A star was asked to fly from an element that is gone"));
}

}  // namespace
}  // namespace screens_test
