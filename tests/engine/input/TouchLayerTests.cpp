/*
 * Tests how the touch layer turns raw pointer events into down, held, up and tap reports, mostly
 * by injecting events, running frames and reading the fixture's journal. A table of presses covers
 * what separates a tap from a hold or a drag; the other tests cover report order, the finger
 * record, subscriptions, the layer's lifetime and camera conversions. Events count only once a
 * frame runs, so the place of each engine.Frame() call is part of what is tested.
 */
#include "TouchFixture.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

using namespace eng;

namespace {
// One row of the press table. Each entry of path is sent before one of the frames after the first,
// so a path needs fewer entries than framesHeld to be played in full.
struct PressCase {
  const char* name;
  int framesHeld;  // frames between the down and the up (60 a second)
  std::vector<Vector2> path;  // moves while held, relative to where it went down
  Vector2 releaseOffset;
  bool cancelled;
  bool tap;
};

// The rows sit around the default limits of 0.2 seconds and 50 pixels. Eleven frames last 11 / 60
// = 0.183 s and still tap, while 30 last half a second and do not. In "away and back" the finger
// lifts where it began, but its 80 pixel excursion already rules out a tap.
const PressCase kPresses[] = {
    {"short still press", 6, {}, {0, 0}, false, true},
    {"press just inside the tap time", 11, {}, {0, 0}, false, true},
    {"long press", 30, {}, {0, 0}, false, false},
    {"small wobble", 6, {{10, 5}, {-12, 8}}, {3, 0}, false, true},
    {"drag", 6, {{30, 0}, {60, 0}}, {90, 0}, false, false},
    {"away and back", 6, {{80, 0}}, {0, 0}, false, false},
    {"cancelled by the platform", 3, {}, {0, 0}, true, false},
};

// GoogleTest finds this by argument lookup, so it has to share a namespace with PressCase.
// Failures then show the row's name instead of raw bytes.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class PressKinds : public TouchTest, public ::testing::WithParamInterface<PressCase> {};
}  // namespace

TEST_P(PressKinds, ClassifiesTapsHoldsAndDrags) {
  const PressCase& c = GetParam();
  const Vector2 start{300, 700};
  Down(0, start);
  engine.Frame();
  // The frame for the down has already run, so frame 1 plays path[0].
  for (int frame = 1; frame < c.framesHeld; ++frame) {
    if (static_cast<size_t>(frame) <= c.path.size()) Move(0, start + c.path[static_cast<size_t>(frame) - 1]);
    engine.Frame();
  }
  if (c.cancelled) Cancel(0, start + c.releaseOffset);
  else Up(0, start + c.releaseOffset);
  engine.Frame();

  EXPECT_EQ(Count("down 0"), 1);
  EXPECT_EQ(Count("held 0"), c.framesHeld) << "held every frame it was on the screen";
  EXPECT_EQ(Count("up 0"), 1);
  EXPECT_EQ(Count("tap 0"), c.tap ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PressKinds, ::testing::ValuesIn(kPresses), [](const auto& info) {
  std::string name = info.param.name;
  // GoogleTest accepts only letters, digits and underscores in test names, so the spaces in the
  // table's names are replaced.
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

TEST_F(TouchTest, ThresholdsAreSettings) {
  TouchLayer::setTapThreshold(1.0f);
  Press(0, {100, 100}, 30, {100, 100});
  EXPECT_EQ(Count("tap 0"), 1) << "half a second is a tap with a one-second threshold";
  TouchLayer::setSwipeThreshold(5);
  Press(0, {100, 100}, 2, {110, 100});
  EXPECT_EQ(Count("tap 0"), 1) << "ten pixels is too far with a five-pixel threshold";
  // A negative threshold is stored as zero.
  TouchLayer::setTapThreshold(-1);
  EXPECT_EQ(TouchLayer::tapThreshold(), 0);
}

TEST_F(TouchTest, OneFrameReportsDownThenHeldThenUpAndTap) {
  Down(1, {100, 100});
  engine.Frame();
  // Dropping the first frame's reports leaves only what the next frame produces.
  journal.clear();
  Up(1, {100, 100});
  Down(2, {500, 500});
  engine.Frame();
  // Finger 1's up was injected before finger 2's down, yet downs are reported first and ups last.
  EXPECT_EQ(journal, (std::vector<std::string>{"down 2", "held 2", "up 1", "tap 1"}));
  journal.clear();
  Up(2, {500, 500});
  Down(3, {800, 800});
  Up(3, {800, 800});  // touched and lifted between two frames
  engine.Frame();
  // Finger 3 was never on the screen at the end of a frame, so it gets down, up and tap but no
  // held. Finger 2 lifts before it, in the order of injection.
  EXPECT_EQ(journal, (std::vector<std::string>{"down 3", "up 2", "tap 2", "up 3", "tap 3"}));
}

TEST_F(TouchTest, FingerRecordTracksPositionsDeltaAndAge) {
  std::vector<Finger> seen;
  // The fixture's destructor drops this token. No frame runs after the test body ends, so the
  // callback is not called once the local vector is gone.
  tokens.push_back(TouchLayer::OnFingerUpdate([&](const Finger& f) { seen.push_back(f); }));
  Down(0, {100, 200});
  engine.Frame();
  Move(0, {130, 240});
  engine.Frame();
  engine.Frame();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[0].down);
  EXPECT_EQ(seen[0].age, 0);
  EXPECT_EQ(seen[1].startScreenPosition, Vector2(100, 200));
  EXPECT_EQ(seen[1].lastScreenPosition, Vector2(100, 200));
  EXPECT_EQ(seen[1].screenPosition, Vector2(130, 240));
  EXPECT_EQ(seen[1].screenDelta, Vector2(30, 40));
  // The move of (30, 40) is 50 pixels long, a 3-4-5 triangle.
  EXPECT_FLOAT_EQ(seen[1].maxDistanceFromStart, 50);
  EXPECT_FALSE(seen[1].down);
  EXPECT_EQ(seen[2].screenDelta, Vector2(0, 0)) << "no movement this frame";
  // Age starts at 0 in the down's own frame, so the third report is two frames old.
  EXPECT_NEAR(seen[2].age, 2.0 / 60, 1e-4);
  ASSERT_EQ(TouchLayer::Get().fingers().size(), 1u);
  EXPECT_EQ(TouchLayer::Get().FindFinger(0)->screenPosition, Vector2(130, 240));
}

TEST_F(TouchTest, AgeRunsOnRealTimeWhileTheGameIsPaused) {
  // Time scale is global state, which is why the test sets it back to 1 at the end.
  Time::setTimeScale(0);
  Press(0, {100, 100}, 6, {100, 100});
  EXPECT_EQ(Count("tap 0"), 1);
  Press(0, {100, 100}, 30, {100, 100});
  EXPECT_EQ(Count("tap 0"), 1) << "a long press is long whatever the time scale";
  Time::setTimeScale(1);
}

TEST_F(TouchTest, SeveralFingersAreTrackedApart) {
  Down(4, {100, 100});
  engine.Frame();
  Down(7, {900, 1500});
  Move(4, {120, 100});
  engine.Frame();
  auto& fingers = TouchLayer::Get().fingers();
  ASSERT_EQ(fingers.size(), 2u);
  EXPECT_EQ(fingers[0]->index, 4);
  EXPECT_EQ(fingers[0]->screenPosition, Vector2(120, 100));
  EXPECT_EQ(fingers[1]->index, 7);
  EXPECT_EQ(Count("held 4"), 2);
  EXPECT_EQ(Count("held 7"), 1);
  Up(4, {120, 100});
  engine.Frame();
  engine.Frame();
  EXPECT_EQ(Count("up 4"), 1);
  // Finger 7 is held in its down frame and in the two frames after finger 4 lifts.
  EXPECT_EQ(Count("held 7"), 3) << "the other finger is still held";
  EXPECT_EQ(TouchLayer::Get().fingers().size(), 1u);
}

TEST_F(TouchTest, ASecondDownWithoutAnUpEndsTheFirstTouch) {
  Down(0, {100, 100});
  engine.Frame();
  // No up arrives in between, so the layer has to report one itself before starting the new touch.
  Down(0, {600, 600});
  engine.Frame();
  EXPECT_EQ(Count("down 0"), 2);
  EXPECT_EQ(Count("up 0"), 1);
  EXPECT_EQ(Count("tap 0"), 0) << "a lost touch is not a tap";
  EXPECT_EQ(TouchLayer::Get().FindFinger(0)->startScreenPosition, Vector2(600, 600));
}

TEST_F(TouchTest, MovesAndUpsOfUnknownFingersAreIgnored) {
  Move(9, {10, 10});
  Up(9, {10, 10});
  engine.Frame();
  EXPECT_TRUE(journal.empty());
}

TEST_F(TouchTest, CallbacksMayUnsubscribeWhileBeingCalled) {
  int selfCalls = 0, otherCalls = 0;
  // The tokens are captured by reference because they are known only after OnFingerDown returns,
  // and the callback reads them later.
  int self = 0, other = 0;
  self = TouchLayer::OnFingerDown([&](const Finger&) {
    ++selfCalls;
    EXPECT_TRUE(TouchLayer::Unsubscribe(self));
    // The second subscriber is removed while the first down is still being handed out, before its
    // turn comes, so it must not run at all.
    TouchLayer::Unsubscribe(other);
  });
  other = TouchLayer::OnFingerDown([&](const Finger&) { ++otherCalls; });
  Down(0, {1, 1});
  Down(1, {2, 2});
  engine.Frame();
  EXPECT_EQ(selfCalls, 1) << "not called again for the second finger of the same frame";
  EXPECT_EQ(otherCalls, 0);
  EXPECT_EQ(Count("down 0"), 1);
  EXPECT_EQ(Count("down 1"), 1) << "other subscribers still hear every finger";
  // The token was used up inside the callback, so a second removal reports false.
  EXPECT_FALSE(TouchLayer::Unsubscribe(self));
}

TEST_F(TouchTest, InstallingTwiceReportsOnceAndUninstallingStopsReports) {
  TouchLayer::Install(engine);
  Press(0, {5, 5}, 1, {5, 5});
  EXPECT_EQ(Count("down 0"), 1);
  TouchLayer::Uninstall();
  EXPECT_FALSE(TouchLayer::isInstalled());
  Press(0, {5, 5}, 1, {5, 5});
  EXPECT_EQ(Count("down 0"), 1);
}

TEST(TouchLayerLifetime, SubscriptionsOutliveAnEngineAndFollowTheLayerToTheNext) {
  int downs = 0;
  // Subscribed before a layer is installed. One subscription has to serve both engines, giving one
  // down per run.
  const int token = TouchLayer::OnFingerDown([&](const Finger&) { ++downs; });
  for (int run = 0; run < 2; ++run) {
    // Backend and engine live for one pass of the loop, so the engine is destroyed with the layer
    // still installed.
    HeadlessBackend backend;
    Engine engine(backend);
    TouchLayer::Install(engine);
    backend.Inject({InputEvent::Kind::Down, 0, {1, 1}, false});
    engine.Frame();
    EXPECT_TRUE(TouchLayer::isInstalled());
  }
  EXPECT_FALSE(TouchLayer::isInstalled()) << "the hook went with its engine";
  TouchLayer::Uninstall();  // harmless with no engine
  EXPECT_EQ(downs, 2);
  TouchLayer::Unsubscribe(token);
}

TEST_F(TouchTest, FingersGiveRaysAndWorldPointsThroughACamera) {
  GameObject* eye = GameObject::Create("board camera");
  eye->setTag("MainCamera");
  eye->transform().setPosition({0, 0, -10});
  auto* camera = eye->AddComponent<Camera>();
  // Projects a known point to the screen, then touches there, so ray and world point must lead
  // back to it.
  const Vector3 target{1, 2, 0};
  const Vector2 onScreen(camera->WorldToScreenPoint(target));
  Ray ray;
  Vector3 world{0};
  tokens.push_back(TouchLayer::OnFingerDown([&](const Finger& f) {
    ray = f.GetRay();
    // The camera stands at z = -10 and the target lies at z = 0, hence a distance of 10.
    world = f.GetWorldPosition(10, camera);
  }));
  Down(0, onScreen);
  engine.Frame();
  // The cross product vanishes when the target lies on the ray's line, whatever its distance along
  // it.
  EXPECT_NEAR(glm::length(glm::cross(target - ray.origin, ray.direction)), 0, 1e-3f);
  EXPECT_NEAR(glm::distance(world, target), 0, 1e-3f);
}
