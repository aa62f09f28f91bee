// The toast strip's fade and slide, restarted by a second message, and the static main
// canvas's safe-area rectangle.
#include "engine/core/Find.h"
#include "game/ui/screens/templates/ScreenTemplates.h"
#include "game/ui/screens/widgets/SafeArea.h"
#include "game/ui/screens/windows/StaticMainCanvas.h"
#include "game/ui/screens/windows/ToastMessageWindow.h"
#include "game/ui/windows/IWindowExtentions.h"
#include "tests/game/screens/ScreensTestSupport.h"

namespace screens_test {
namespace {

using namespace VelkGames::Systems::Windows::MainUIWindows;
using VelkGames::Systems::Windows::IWindowExtentions;

// The toast fixture instantiates the strip, has it registered after one frame and shows it; the
// tests then call ShowPanel and sample its alpha and height at chosen moments. Fade and slide end
// at different times: the text is gone by 1.5 seconds, while the slide is checked as finished at
// 2.1. The canvas test uses the plain ScreensTest instead, because it has to set the screen before
// Boot.
class ToastTest : public ScreensTest {
 protected:
  void SetUp() override {
    Boot([] { eng::Instantiate(VelkGames::UI::Templates::ToastMessageWindowTemplate()); });
    engine.Frame();
    toast = Velk::GetSystem<WindowSystem>()->ForceGet<ToastMessageWindow>();
    ASSERT_NE(toast, nullptr);
    IWindowExtentions::Show(toast);
  }
  float Alpha() const { return toast->textCanvasGroup->alpha(); }
  float Y() const { return toast->textPanelRectTransform->anchoredPosition().y; }

  ToastMessageWindow* toast = nullptr;
};

TEST_F(ToastTest, AMessageFadesInHoldsAndFadesOutWhileItSlidesUp) {
  toast->ShowPanel("Ad is not ready!");
  EXPECT_EQ(toast->toastText->text(), "Ad is not ready!");
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_FLOAT_EQ(Y(), -250);
  RunSeconds(0.2);
  EXPECT_FLOAT_EQ(Alpha(), 1);
  EXPECT_GT(Y(), -250);
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(Alpha(), 1);
  RunSeconds(0.3);
  // 0.2 + 1.0 + 0.3 = 1.5 seconds after the message; at 1.2 it was still opaque, so the fade out
  // falls between the two.
  EXPECT_FLOAT_EQ(Alpha(), 0);
  RunSeconds(0.6);
  EXPECT_FLOAT_EQ(Y(), 0);
  // The strip ends transparent but active, ready for the next ShowPanel.
  EXPECT_TRUE(toast->gameObject()->activeSelf());
}

TEST_F(ToastTest, ASecondMessageRestartsBothAnimationsAtOnce) {
  toast->ShowPanel("first");
  RunSeconds(0.7);
  ASSERT_FLOAT_EQ(Alpha(), 1);
  toast->ShowPanel("second");
  EXPECT_EQ(toast->toastText->text(), "second");
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_FLOAT_EQ(Y(), -250);
  RunSeconds(1.0);  // the first message would have faded out by now
  // 1.7 seconds after the first message but only 1.0 after the second, which is still held.
  EXPECT_FLOAT_EQ(Alpha(), 1);
}

TEST_F(ToastTest, HidingTheStripStopsItsAnimations) {
  toast->ShowPanel("going");
  RunSeconds(0.5);
  const float y = Y();
  // Off and on again with no frame between: a slide that survived would move y during the next
  // half second.
  toast->gameObject()->SetActive(false);
  toast->gameObject()->SetActive(true);
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(Y(), y);
  EXPECT_FLOAT_EQ(Alpha(), 1);
}

TEST_F(ScreensTest, TheStaticMainCanvasHandsOutItsSafeAreaRectangle) {
  eng::Screen::SetSize(1125, 2436, {0, 102, 1125, 2202});
  Boot([] { eng::Instantiate(VelkGames::UI::Templates::StaticMainCanvasTemplate()); });
  engine.Frame();
  auto* canvas = Velk::GetSystem<WindowSystem>()->ForceGet<StaticMainCanvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_FLOAT_EQ(canvas->Canvas()->planeDistance(), 100);
  eng::RectTransform* safeArea = canvas->SafeAreaRectTransform();
  ASSERT_NE(safeArea, nullptr);
  EXPECT_NE(safeArea->GetComponent<VelkGames::SafeAreaContents::SafeArea>(), nullptr);
  EXPECT_NEAR(safeArea->anchorMin().y, 102 / 2436.0f, 1e-5f);
  // Asking again must give the same rectangle, not a new one.
  EXPECT_EQ(canvas->SafeAreaRectTransform(), safeArea);
}

}  // namespace
}  // namespace screens_test
