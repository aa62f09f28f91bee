// The safe-area panel: anchors for a table of screens and safe areas, the axes it may ignore,
// the editor's simulated phones, refits, and a panel without a rectangle.
#include "engine/platform/Application.h"
#include "game/ui/screens/widgets/SafeArea.h"
#include "tests/game/screens/ScreensTestSupport.h"

namespace screens_test {
namespace {

using VelkGames::SafeAreaContents::SafeArea;

// Each test sets the screen and its safe area, lets MakePanel wake a SafeArea, and reads the
// anchors back through ExpectAnchors. MakePanel starts from a rectangle anchored at 0.25 to 0.75,
// which matches none of the expected fits, so an untouched panel can be told from a fitted one.
// Later changes of the screen are picked up inside engine.Frame(). The simulated device and the
// editor flag are process-wide, so TearDown resets both before the next test.
class SafeAreaTest : public ScreensTest {
 protected:
  void SetUp() override { Boot(); }
  void TearDown() override {
    SafeArea::Sim = SafeArea::SimDevice::None;
    eng::Application::SetEditor(false);
  }

  // A safe-area panel in a fresh element, fitted as it wakes.
  SafeArea& MakePanel(bool conformX = true, bool conformY = true) {
    eng::GameObject* element = eng::GameObject::Create("Panel");
    eng::RectTransform& rect = eng::RectTransform::Of(*element);
    rect.setAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
    // A component added to an active element wakes at once, with its default flags. Switching the
    // element off first delays waking until SetActive(true), when ConformX and ConformY are
    // already set.
    element->SetActive(false);
    auto* panel = element->AddComponent<SafeArea>();
    panel->ConformX = conformX;
    panel->ConformY = conformY;
    element->SetActive(true);
    return *panel;
  }
};

void ExpectAnchors(const SafeArea& panel, eng::Vector2 min, eng::Vector2 max) {
  EXPECT_NEAR(panel.Panel->anchorMin().x, min.x, 1e-5f);
  EXPECT_NEAR(panel.Panel->anchorMin().y, min.y, 1e-5f);
  EXPECT_NEAR(panel.Panel->anchorMax().x, max.x, 1e-5f);
  EXPECT_NEAR(panel.Panel->anchorMax().y, max.y, 1e-5f);
}

TEST_F(SafeAreaTest, TheAnchorsAreTheSafeAreaAsFractionsOfTheScreen) {
  struct Case {
    const char* name;
    int width, height;
    eng::Rect safeArea;
    bool conformX, conformY;
    eng::Vector2 min, max;
  };
  // Rectangles are x, y, width, height with y counted from the bottom, so the upper anchor is
  // position plus size over the screen: for the notch, (102 + 2202) / 2436 = 2304 / 2436. An axis
  // that is not conformed spans 0 to 1.
  const Case cases[] = {
      {"whole screen", 1080, 1920, {0, 0, 1080, 1920}, true, true, {0, 0}, {1, 1}},
      {"notch and home bar", 1125, 2436, {0, 102, 1125, 2202}, true, true, {0, 102 / 2436.0f}, {1, 2304 / 2436.0f}},
      {"landscape notch", 2436, 1125, {132, 63, 2172, 1062}, true, true, {132 / 2436.0f, 63 / 1125.0f},
       {2304 / 2436.0f, 1}},
      {"landscape, only vertically", 2436, 1125, {132, 63, 2172, 1062}, false, true, {0, 63 / 1125.0f}, {1, 1}},
      {"portrait, only horizontally", 1125, 2436, {20, 102, 1085, 2202}, true, false, {20 / 1125.0f, 0},
       {1105 / 1125.0f, 1}},
      {"half-size window", 540, 960, {0, 40, 540, 880}, true, true, {0, 40 / 960.0f}, {1, 920 / 960.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Screen::SetSize(c.width, c.height, c.safeArea);
    SafeArea& panel = MakePanel(c.conformX, c.conformY);
    ExpectAnchors(panel, c.min, c.max);
    // The area is remembered as the screen reported it, even when an axis is ignored: the
    // vertical-only row still holds x = 132 while its anchors start at 0.
    EXPECT_EQ(panel.LastSafeArea, c.safeArea);
    EXPECT_EQ(panel.LastScreenWidth, c.width);
  }
}

TEST_F(SafeAreaTest, AnImpossibleSafeAreaLeavesTheAnchorsAlone) {
  struct Case {
    const char* name;
    int width, height;
    eng::Rect safeArea;
  };
  // Each row would give a lower anchor that is no usable fraction: 0 / 0, -30 / 1080 and -10 /
  // 1920.
  for (const Case& c : {Case{"no screen", 0, 0, {0, 0, 0, 0}}, Case{"left of the screen", 1080, 1920, {-30, 0, 1080, 1920}},
                        Case{"below the screen", 1080, 1920, {0, -10, 1080, 1920}}}) {
    SCOPED_TRACE(c.name);
    eng::Screen::SetSize(c.width, c.height, c.safeArea);
    SafeArea& panel = MakePanel();
    ExpectAnchors(panel, {0.25f, 0.25f}, {0.75f, 0.75f});
  }
}

TEST_F(SafeAreaTest, ThePanelRefitsInTheFrameTheScreenChanges) {
  eng::Screen::SetSize(1080, 1920, {0, 0, 1080, 1920});
  SafeArea& panel = MakePanel();
  engine.Frame();
  ExpectAnchors(panel, {0, 0}, {1, 1});
  // Only the safe area changes here, not the size: 96 / 1920 = 0.05 and (96 + 1728) / 1920 = 0.95.
  eng::Screen::SetSize(1080, 1920, {0, 96, 1080, 1728});
  engine.Frame();
  ExpectAnchors(panel, {0, 0.05f}, {1, 0.95f});
  eng::Screen::SetSize(1920, 1080, {96, 0, 1728, 1080});
  engine.Frame();
  ExpectAnchors(panel, {0.05f, 0}, {0.95f, 1});
}

TEST_F(SafeAreaTest, SimulatedPhonesApplyOnlyInTheEditor) {
  eng::Screen::SetSize(1000, 2000, {0, 0, 1000, 2000});
  SafeArea::Sim = SafeArea::SimDevice::iPhoneX;
  ExpectAnchors(MakePanel(), {0, 0}, {1, 1});

  eng::Application::SetEditor(true);
  // These are 102 / 2436 and 2202 / 2436, the same shares as the notch row of the table, here
  // applied to a 1000x2000 screen.
  ExpectAnchors(MakePanel(), {0, 0.0418719f}, {1, 0.0418719f + 0.9039409f});
  eng::Screen::SetSize(2000, 1000, {0, 0, 2000, 1000});
  SafeArea::Sim = SafeArea::SimDevice::Pixel3XL_LSR;
  ExpectAnchors(MakePanel(), {0.0577703f, 0}, {1, 1});
}

TEST_F(SafeAreaTest, ANewSafeAreaIsLoggedWhenAsked) {
  // The base fixture filters at Warning. Lowering it to Log makes the count of 0 below mean that
  // the panel stayed silent.
  eng::Log::SetFilterLogType(eng::LogType::Log);
  eng::Screen::SetSize(1080, 1920, {0, 96, 1080, 1728});
  SafeArea& panel = MakePanel();
  EXPECT_EQ(log.CountOf(eng::LogType::Log), 0u);
  panel.Logging = true;
  eng::Screen::SetSize(1080, 1920, {0, 0, 1080, 1920});
  engine.Frame();
  EXPECT_TRUE(log.Has(eng::LogType::Log, "New safe area applied to Panel: x=0, y=0, w=1080, h=1920 on full extents "
                                         "w=1080, h=1920"))
      << log.Dump();
}

TEST_F(SafeAreaTest, APanelWithoutARectangleSaysSoAndGoes) {
  eng::GameObject* plain = eng::GameObject::Create("Plain");
  // The handle turns false once the object is destroyed. It refers to the whole element, so the
  // check covers more than the component.
  eng::Ref<eng::GameObject> handle(plain);
  plain->AddComponent<SafeArea>();
  EXPECT_TRUE(log.Has(eng::LogType::Error, "Cannot apply safe area - no RectTransform found on Plain"));
  engine.Frame();
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace screens_test
