/*
 * Feeds an EventSystem with pointer presses, releases and a cancel at screen points, and checks
 * which objects react. The fixture places one button at the screen centre and counts its clicks.
 * Recorder components report through a shared list of strings instead, so a test can compare both
 * the events and their order. A press always comes first and its release or cancel must carry the
 * same pointer id, because the outcome depends on what that pointer pressed.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"

using namespace eng;

namespace {
// The list is static and outlives a single test, so the fixture has to empty it before use.
std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}

// Writes "<object>.<event>" for each pointer event it receives.
class PointerRecorder : public Component, public IPointerDownHandler, public IPointerUpHandler,
                        public IPointerClickHandler {
 public:
  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }

 private:
  void Note(const char* what, const PointerEventData& e) {
    // The pointer id is part of the text, so an event sent for the wrong pointer fails the
    // comparison: pointer 3 pressing "card" gives "card.down#3".
    Heard().push_back(gameObject()->name() + "." + what + "#" + std::to_string(e.pointerId));
  }
};

// Handles the press and nothing else, so a release or click that reached this object would leave
// no entry.
class DownOnly : public Component, public IPointerDownHandler {
 public:
  void OnPointerDown(PointerEventData&) override { Heard().push_back(gameObject()->name() + ".down"); }
};

class UiEventTest : public UiTest {
 protected:
  UiEventTest() {
    Heard().clear();
    canvas = MakeCanvas("hud");
    // At 200 x 100 around (540, 960), the button covers x 440 to 640 and y 910 to 1010.
    button = MakeImage("button", canvas, {0, 0}, {200, 100})->gameObject()->AddComponent<Button>();
    button->onClick().AddListener([this] { ++clicks; });
  }
  void Tap(const Vector2& at, int pointer = 0) {
    events.PointerDown(pointer, at);
    events.PointerUp(pointer, at);
  }

  EventSystem events;
  Canvas* canvas = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};
}  // namespace

TEST_F(UiEventTest, AButtonClicksWhenPressedAndReleasedOnIt) {
  Tap(Centre());
  EXPECT_EQ(clicks, 1);
  events.PointerDown(0, Centre());
  EXPECT_EQ(events.pressed(0), button->gameObject());
  EXPECT_EQ(clicks, 1) << "the click waits for the release";
  // The point (630, 1000) is still inside the button, 10 pixels from its right and top edges.
  events.PointerUp(0, Centre() + Vector2(90, 40));
  EXPECT_EQ(clicks, 2) << "released anywhere on the button";
}

// The count is never reset between cases, so a click in one case also fails those after it.
TEST_F(UiEventTest, AButtonDoesNotClickWhenItCannotOrWhenTheFingerLeaves) {
  struct Case {
    const char* why;
    std::function<void()> arrange;
    Vector2 releaseAt;
  };
  const Case cases[] = {
      {"released off the button", [] {}, Centre() + Vector2(300, 0)},
      {"button not interactable", [&] { button->setInteractable(false); }, Centre()},
      {"group not interactable", [&] { canvas->gameObject()->AddComponent<CanvasGroup>()->setInteractable(false); },
       Centre()},
      {"button disabled", [&] { button->setEnabled(false); }, Centre()},
      {"covered by a later panel", [&] { MakeImage("cover", canvas, {0, 0}, {1080, 1920}); }, Centre()},
      {"cancelled", [] {}, Centre()},
  };
  for (const Case& c : cases) {
    c.arrange();
    events.PointerDown(0, Centre());
    // The text itself selects the cancel. Renaming that case would turn it into a plain tap, which
    // does click.
    if (std::string(c.why) == "cancelled") events.PointerCancel(0, c.releaseAt);
    else events.PointerUp(0, c.releaseAt);
    EXPECT_EQ(clicks, 0) << c.why;
    // Undo for the next case.
    button->setInteractable(true);
    button->setEnabled(true);
    // The group and the cover are destroyed immediately, so neither can block the next case.
    if (auto* g = canvas->gameObject()->GetComponent<CanvasGroup>()) DestroyImmediate(g);
    if (Transform* cover = canvas->transform()->Find("cover")) DestroyImmediate(cover->gameObject());
  }
  // Without this last tap, a button that never clicked at all would pass every case above.
  Tap(Centre());
  EXPECT_EQ(clicks, 1) << "after undoing every case the button clicks again";
}

TEST_F(UiEventTest, ADisappearingButtonIsNotClicked) {
  events.PointerDown(0, Centre());
  // From here the button pointer is stale, so only the click count may be read.
  DestroyImmediate(button->gameObject());
  events.PointerUp(0, Centre());
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiEventTest, EventsGoToTheNearestHandlerUpTheHierarchy) {
  GameObject* card = MakePanel("card", canvas, {0, 400}, {300, 300})->gameObject();
  card->AddComponent<PointerRecorder>();
  // The card has no graphic of its own. The picture is what the pointer hits, and the events climb
  // from it to the recorder on the card.
  MakeImage("picture", card->GetComponent<RectTransform>(), {0, 0}, {100, 100});
  events.PointerDown(3, Centre() + Vector2(0, 400));
  events.PointerUp(3, Centre() + Vector2(0, 400));
  EXPECT_EQ(Heard(), (std::vector<std::string>{"card.down#3", "card.up#3", "card.click#3"}));
}

TEST_F(UiEventTest, UpGoesToThePressedElementButClickOnlyWhenReleasedOverIt) {
  GameObject* card = MakePanel("card", canvas, {0, 400}, {300, 300})->gameObject();
  card->AddComponent<Image>();
  card->AddComponent<PointerRecorder>();
  events.PointerDown(0, Centre() + Vector2(0, 400));
  // The card covers y 1210 to 1510, so the release at y 960 is well outside it.
  events.PointerUp(0, Centre());  // lifted over the button
  EXPECT_EQ(Heard(), (std::vector<std::string>{"card.down#0", "card.up#0"}));
  EXPECT_EQ(clicks, 0) << "the button under the release was never pressed";
}

TEST_F(UiEventTest, AnElementWithOnlyADownHandlerStillTakesThePress) {
  // A handler that swallows presses above a button (a tutorial hand over the board).
  GameObject* hand = MakeImage("hand", canvas, {0, 0}, {300, 300})->gameObject();
  hand->AddComponent<DownOnly>();
  Tap(Centre());
  EXPECT_EQ(Heard(), (std::vector<std::string>{"hand.down"}));
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiEventTest, PointersPressIndependently) {
  Toggle* toggle = MakeImage("toggle", canvas, {0, 600}, {100, 100})->gameObject()->AddComponent<Toggle>();
  std::vector<bool> changes;
  toggle->onValueChanged().AddListener([&](bool on) { changes.push_back(on); });
  events.PointerDown(1, Centre());
  events.PointerDown(2, Centre() + Vector2(0, 600));
  events.PointerUp(2, Centre() + Vector2(0, 600));
  // The first click reports false, so a new toggle starts switched on.
  EXPECT_EQ(changes, (std::vector<bool>{false}));
  EXPECT_EQ(clicks, 0);
  events.PointerUp(1, Centre());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventTest, AClickListenerMayHideTheButton) {
  // This listener runs while the click is still being delivered, after the counting listener added
  // by the fixture.
  button->onClick().AddListener([this] { button->gameObject()->SetActive(false); });
  Tap(Centre());
  EXPECT_EQ(clicks, 1);
  // The hidden button can no longer be hit, so the count stays at 1.
  Tap(Centre());
  EXPECT_EQ(clicks, 1);
}
