/*
 * Checks two parts of the frame loop without a window or real time. Hand-built SDL events go
 * through one PointerTranslator, which turns mouse and finger input into Down, Move, Up and Cancel
 * events with small pointer indices and pixel positions. The translator remembers what is held, so
 * the order of events matters. FramePacer runs on a fake clock that its own sleeps move forward.
 */
#include <gtest/gtest.h>

#include "backends/sdl/FramePacer.h"
#include "backends/sdl/PointerTranslator.h"

using namespace eng;
using eng::sdl::FramePacer;
using eng::sdl::PointerTranslator;
using Kind = InputEvent::Kind;

namespace {

// A `which` of 0 stands for an ordinary mouse; a test passes SDL_TOUCH_MOUSEID to imitate the
// mouse events SDL makes from touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not in window
// units like the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class PointerTranslatorTest : public ::testing::Test {
 protected:
  // A high-DPI window: 100x200 window units drawn with 200x400 pixels.
  PointerTranslatorTest() { pointers.SetSizes(100, 200, 200, 400); }
  // Each call returns only its own events, but pointers held at the end of one call are still held
  // in the next.
  std::vector<InputEvent> Feed(std::initializer_list<SDL_Event> events) {
    std::vector<InputEvent> out;
    for (const SDL_Event& e : events) pointers.Translate(e, out);
    return out;
  }
  PointerTranslator pointers;
};

}  // namespace

TEST_F(PointerTranslatorTest, TheHeldMouseIsPointerZeroInPixelsFromTheBottomLeft) {
  const auto events = Feed({MouseMotion(5, 5), MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), MouseMotion(30, 40),
                            MouseButton(SDL_MOUSEBUTTONUP, 30, 40), MouseMotion(50, 50)});
  ASSERT_EQ(events.size(), 3u) << "moves without the button held are not touches";
  EXPECT_EQ(events[0].kind, Kind::Down);
  EXPECT_EQ(events[0].pointerId, 0);
  EXPECT_TRUE(events[0].fromMouse);
  // Window units are doubled to pixels and y is flipped: x = 10 * 2 = 20, y = 400 - 20 * 2 = 360.
  EXPECT_EQ(events[0].position, Vector2(20, 360));
  EXPECT_EQ(events[1].kind, Kind::Move);
  EXPECT_EQ(events[1].position, Vector2(60, 320));
  EXPECT_EQ(events[2].kind, Kind::Up);
}

TEST_F(PointerTranslatorTest, FingersTakeTheLowestFreeIndex) {
  const auto events = Feed({Finger(SDL_FINGERDOWN, 11, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 12, 0.1f, 0.1f),
                            Finger(SDL_FINGERUP, 11, 0.5f, 0.25f), MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0),
                            Finger(SDL_FINGERMOTION, 12, 0.2f, 0.1f)});
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].pointerId, 0);
  // From fractions: x = 0.5 * 200 = 100, y = 400 - 0.25 * 400 = 300.
  EXPECT_EQ(events[0].position, Vector2(100, 300));
  EXPECT_FALSE(events[0].fromMouse);
  EXPECT_EQ(events[1].pointerId, 1);
  EXPECT_EQ(events[2].pointerId, 0);
  EXPECT_EQ(events[3].pointerId, 0) << "the mouse takes the index the lifted finger freed";
  // Finger 12 keeps index 1 although 0 was freed meanwhile; an index must not change during a
  // hold.
  EXPECT_EQ(events[4].pointerId, 1);
}

TEST_F(PointerTranslatorTest, CopiesOfTouchesAsMouseAndOfTheMouseAsTouchesAreIgnored) {
  // SDL can report one touch as a mouse event too, and the reverse; taking both would make two
  // pointers of one press. The right button is ignored as well.
  const auto events = Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                            MouseMotion(2, 2, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
                            MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)});
  EXPECT_TRUE(events.empty());
}

TEST_F(PointerTranslatorTest, CancellingEndsEveryHeldPointer) {
  Feed({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1)});
  std::vector<InputEvent> out;
  pointers.CancelAll(out);
  ASSERT_EQ(out.size(), 2u);
  for (const InputEvent& e : out) EXPECT_EQ(e.kind, Kind::Cancel);
  EXPECT_EQ(pointers.heldCount(), 0);
  EXPECT_TRUE(Feed({Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)}).empty()) << "a cancelled finger's lift is not reported";
}

TEST_F(PointerTranslatorTest, APressWithoutARelease) {
  const auto events = Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), MouseButton(SDL_MOUSEBUTTONDOWN, 2, 2)});
  ASSERT_EQ(events.size(), 3u) << "the first press is ended before the second begins";
  EXPECT_EQ(events[1].kind, Kind::Up);
  EXPECT_EQ(events[2].kind, Kind::Down);
  EXPECT_EQ(events[2].pointerId, 0);
}

TEST(FramePacer, SleepsOffWhatTheFrameDidNotUseAndDoesNotHurryAfterAHitch) {
  double now = 0;
  std::vector<double> sleeps;
  // Sleeping moves the fake clock on, as a real sleep would, so the next Wait sees the time after
  // it.
  FramePacer pacer([&] { return now; },
                   [&](double s) {
                     sleeps.push_back(s);
                     now += s;
                   });
  now += 0.004;  // a 4 ms frame at 50 frames a second
  pacer.Wait(50);
  ASSERT_EQ(sleeps.size(), 1u);
  // A frame lasts 1 / 50 = 0.020 s, and 0.020 - 0.004 leaves 0.016.
  EXPECT_NEAR(sleeps[0], 0.016, 1e-9);

  now += 0.5;  // a long hitch
  pacer.Wait(50);
  // The frame's time had already run out, so no sleep was added. Were the old schedule kept, the
  // next short frame would count as late too and not sleep.
  EXPECT_EQ(sleeps.size(), 1u);
  now += 0.004;
  pacer.Wait(50);
  ASSERT_EQ(sleeps.size(), 2u);
  EXPECT_NEAR(sleeps[1], 0.016, 1e-9) << "after the hitch the pace starts afresh";

  now += 0.001;
  pacer.Wait(-1);  // the platform's choice: 60 a second
  EXPECT_NEAR(sleeps.back(), 1.0 / 60 - 0.001, 1e-9);
}
