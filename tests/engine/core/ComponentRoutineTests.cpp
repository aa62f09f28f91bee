/*
 * Checks how coroutines started on a component follow that component's life: they run up to their
 * first wait when started, resume once per frame, and end when the component is disabled or its
 * object is deactivated or destroyed. Ticker counts its resumptions, so ticks tells a test whether
 * the routine still runs. WaitGameSeconds reports through a caller's flag instead.
 */
#include "CoreFixture.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Awaitables.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

using namespace eng;

namespace {
class Ticker : public Component {
 public:
  int ticks = 0;
  Routine CountFrames() {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  }
};

// The coroutine frame holds done as a reference, so the caller's flag must outlive the routine.
Routine WaitGameSeconds(float seconds, bool& done) {
  co_await Seconds{seconds};
  done = true;
}
}  // namespace

TEST_F(CoreTest, ComponentRoutinesRunPerFrameAndStopOnDisable) {
  auto* t = GameObject::Create("t")->AddComponent<Ticker>();
  t->StartCoroutine(t->CountFrames());
  EXPECT_EQ(t->ticks, 1) << "a routine runs at once up to its first wait";
  engine.RunFrames(3);
  // One tick came from the start itself and three from the frames.
  EXPECT_EQ(t->ticks, 4);
  t->setEnabled(false);
  engine.RunFrames(3);
  EXPECT_EQ(t->ticks, 4);
  t->setEnabled(true);
  engine.RunFrames(3);
  EXPECT_EQ(t->ticks, 4) << "disabling ended the routine for good";
}

TEST_F(CoreTest, RoutinesStopWhenTheirObjectIsDeactivatedOrDestroyed) {
  GameObject* go = GameObject::Create("t");
  auto* t = go->AddComponent<Ticker>();
  t->StartCoroutine(t->CountFrames());
  go->SetActive(false);
  engine.RunFrames(2);
  EXPECT_EQ(t->ticks, 1);
  go->SetActive(true);
  t->StartCoroutine(t->CountFrames());
  Destroy(go);
  engine.RunFrames(3);  // must not touch the destroyed component
}

TEST_F(CoreTest, AnInactiveComponentCannotStartARoutine) {
  GameObject* go = GameObject::Create("t");
  auto* t = go->AddComponent<Ticker>();
  go->SetActive(false);
  t->StartCoroutine(t->CountFrames());
  EXPECT_EQ(t->ticks, 0);
}

TEST_F(CoreTest, GameSecondsFreezeWithTheTimeScale) {
  auto* holder = GameObject::Create("h")->AddComponent<Ticker>();
  bool done = false;
  holder->StartCoroutine(WaitGameSeconds(0.5f, done));
  Time::setTimeScale(0);
  engine.RunFrames(120);
  EXPECT_FALSE(done);
  Time::setTimeScale(1);
  // 32 frames of 1/60 s give about 0.53 s, just past the 0.5 s wait.
  engine.RunFrames(32);
  EXPECT_TRUE(done);
}
