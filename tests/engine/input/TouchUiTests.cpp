/*
 * Tests how touches reach buttons on a canvas: when a press becomes a click, what keeps a button
 * from being clicked, and how a finger records that it began over the interface. The fixture adds
 * a canvas and a button to the touch engine and counts clicks. Presses travel through injected
 * events and frames, as in the plain touch tests.
 */
#include "TouchFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace eng;

namespace {
// A full-screen overlay canvas with a 200x100 button in the middle of the screen.
class TouchUiTest : public TouchTest {
 protected:
  TouchUiTest() {
    canvas = GameObject::Create("hud")->AddComponent<Canvas>();
    button = AddPanel("play", {200, 100})->AddComponent<Button>();
    button->onClick().AddListener([this] { ++clicks; });
  }
  GameObject* AddPanel(const char* name, Vector2 size) {
    GameObject* go = GameObject::Create(name, canvas->transform());
    RectTransform::Of(*go).setSizeDelta(size);
    go->AddComponent<Image>();
    return go;
  }

  // The screen is 1080 by 1920, so its middle is (540, 960). The board point is 660 pixels away
  // from it in y, well clear of the button.
  const Vector2 onButton{540, 960};
  const Vector2 onBoard{540, 300};
  Canvas* canvas = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};
}  // namespace

TEST_F(TouchUiTest, ATapOnAButtonClicksIt) {
  Press(0, onButton, 3, onButton);
  EXPECT_EQ(clicks, 1);
  // The button reaches 100 pixels to either side of its middle, so lifting 400 pixels along x is
  // outside it.
  Press(0, onButton, 3, onButton + Vector2(400, 0));
  EXPECT_EQ(clicks, 1) << "slid off the button before lifting";
  // Sixty frames are a full second, far beyond the tap time, so clicks do not depend on the tap
  // report.
  Press(5, onButton, 60, onButton);
  EXPECT_EQ(clicks, 2) << "a long press on a button still clicks it";
}

TEST_F(TouchUiTest, AButtonThatCannotBeUsedIsNotClicked) {
  button->setInteractable(false);
  Press(0, onButton, 3, onButton);
  // Each obstacle is lifted before the next is set up, so each press is blocked by one cause
  // alone. The shared count of zero covers all three.
  button->setInteractable(true);
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->setInteractable(false);
  Press(0, onButton, 3, onButton);
  group->setInteractable(true);
  // Added to the canvas after the button and as large as the screen, the panel lies on top and
  // takes the touch.
  GameObject* cover = AddPanel("loading window", {1080, 1920});
  Press(0, onButton, 3, onButton);
  EXPECT_EQ(clicks, 0);
  cover->SetActive(false);
  Press(0, onButton, 3, onButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(TouchUiTest, FingersKnowWhetherTheyWentDownOverTheInterface) {
  std::vector<std::pair<int, bool>> overGui;
  tokens.push_back(TouchLayer::OnFingerDown([&](const Finger& f) { overGui.emplace_back(f.index, f.isOverGui); }));
  bool overGuiAtUp = false;
  tokens.push_back(TouchLayer::OnFingerUp([&](const Finger& f) { overGuiAtUp = f.isOverGui; }));
  Down(0, onButton);
  Down(1, onBoard);
  engine.Frame();
  // The finger lifts over the board, so a fresh lookup at that point would say false.
  Move(0, onBoard);
  Up(0, onBoard);
  engine.Frame();
  EXPECT_EQ(overGui, (std::vector<std::pair<int, bool>>{{0, true}, {1, false}}));
  EXPECT_TRUE(overGuiAtUp) << "decided when the finger went down, not where it lifted";
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->setBlocksRaycasts(false);
  overGui.clear();
  Down(2, onButton);
  engine.Frame();
  EXPECT_EQ(overGui, (std::vector<std::pair<int, bool>>{{2, false}})) << "a window that lets touches through";
}

TEST_F(TouchUiTest, TwoFingersPressTwoButtons) {
  GameObject* other = AddPanel("settings", {200, 100});
  // The offset moves the second button 600 pixels up from the middle, matching where finger 1
  // touches.
  RectTransform::Of(*other).setAnchoredPosition({0, 600});
  int otherClicks = 0;
  other->AddComponent<Button>()->onClick().AddListener([&] { ++otherClicks; });
  Down(0, onButton);
  Down(1, onButton + Vector2(0, 600));
  engine.Frame();
  // Finger 1 lifts first while finger 0 stays down, so a press kept in one shared slot would click
  // the wrong button or none.
  Up(1, onButton + Vector2(0, 600));
  engine.Frame();
  EXPECT_EQ(otherClicks, 1);
  EXPECT_EQ(clicks, 0);
  Up(0, onButton);
  engine.Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(TouchUiTest, TheSamePointerLiftingAndTouchingAgainWithinOneFrameClicksTwice) {
  Down(0, onButton);
  engine.Frame();
  Up(0, onButton);
  // Both events wait for the same frame. The up has to finish the first press before the down
  // starts the second, or one click would be lost.
  Down(0, onButton);
  engine.Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(TouchLayer::Get().eventSystem().pressed(0), button->gameObject()) << "the second press is held";
  Up(0, onButton);
  engine.Frame();
  EXPECT_EQ(clicks, 2);
}
