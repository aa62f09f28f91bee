/*
 * Drives the tween engine with hand-made frame times and checks the tweened values, the handles
 * and the callbacks after each step. Engine state is static and shared, so the fixture resets it
 * around each test, and the table tests reset it again before each row. The getters, setters and
 * callbacks mostly capture locals by reference, so no update may run between the end of a test
 * body and the reset in TearDown. Linear easing and frames of 0.25 or 0.125 s, which floats hold
 * exactly, keep most expected values plain arithmetic.
 */
#include "TweenTestSupport.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace eng::tween_test {
namespace {

using TweenTest = TweenFixture;

// Had the start been read at creation, the first frame would give 2.5; read at the first update it
// is 2 + (10 - 2) * 0.25 = 4. The four frames sum to exactly 1 s, and the end value is compared
// with EXPECT_EQ because it must land there without rounding error.
TEST_F(TweenTest, StartsOnTheNextUpdateFromTheValueThenAndLandsExactlyOnTheEnd) {
  float value = 0;
  int completes = 0, kills = 0;
  Tween tween = TweenFloat(value, 10, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  value = 2;  // changed after creation: the tween reads its start at its first update
  EXPECT_EQ(value, 2);
  Play(0.25f);
  EXPECT_FLOAT_EQ(value, 4);
  EXPECT_FLOAT_EQ(tween.Elapsed(), 0.25f);
  EXPECT_FLOAT_EQ(tween.ElapsedPercentage(), 0.25f);
  Play(0.25f, 3);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(tween.IsActive());
  // One more frame after the end: a finished tween must not report completion a second time.
  Play(0.25f);
  EXPECT_EQ(completes, 1);
}

// The default ease is fixed per tween when it is made, so changing it later leaves existing tweens
// alone. Half way, out-quad gives 1 - 0.5 * 0.5 = 0.75 and in-quad gives 0.5 * 0.5 = 0.25.
TEST_F(TweenTest, TweensThatNameNoEaseUseTheDefaultEase) {
  float a = 0, b = 0;
  Tweens::To<float>([&] { return a; }, [&](float v) { a = v; }, 1, 1);
  Tweens::defaultEase = Ease::InQuad;
  Tweens::To<float>([&] { return b; }, [&](float v) { b = v; }, 1, 1);
  Play(0.5f);
  EXPECT_FLOAT_EQ(a, 0.75f);  // out-quad, the default when it was made
  EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST_F(TweenTest, DelayWaitsBeforeReadingTheStartAndItsRemainderPlays) {
  float value = 0;
  int starts = 0;
  Tween tween = TweenFloat(value, 10, 1).SetDelay(0.5f).OnStart([&] { ++starts; });
  Play(0.25f);
  EXPECT_EQ(starts, 0);
  // Changed while the delay still runs. The start is read only when the delay is over, so the
  // result is 4 + 6 * 0.25 = 5.5; a start read earlier would give 2.5. Elapsed() counts play time
  // and leaves the delay out.
  value = 4;
  Play(0.5f);  // 0.25 s of delay left, then 0.25 s of play from 4
  EXPECT_EQ(starts, 1);
  EXPECT_FLOAT_EQ(value, 5.5f);
  EXPECT_FLOAT_EQ(tween.Elapsed(), 0.25f);
}

struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  // Times must ascend, because the test plays the difference between neighbours.
  std::vector<std::pair<float, float>> samples;  // (time, value) after playing to that time
  // The value once all loops are over, then the number of step callbacks, in which the last loop
  // counts too.
  float end;
  int steps;
};

// At 1.25 s the tween is a quarter into its second loop: restart gives 2.5, yoyo runs back from 10
// and gives 7.5. An even number of yoyo loops therefore ends at the start value, an odd one at the
// end value. Incremental begins its second loop where the first ended, so 1.5 s gives 10 + 5 = 15.
TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
  const LoopCase cases[] = {
      {"restart", 3, LoopType::Restart, {{0.5f, 5}, {1.25f, 2.5f}, {2.75f, 7.5f}}, 10, 3},
      {"yoyo", 2, LoopType::Yoyo, {{0.5f, 5}, {1.25f, 7.5f}, {1.75f, 2.5f}}, 0, 2},
      {"yoyo odd", 3, LoopType::Yoyo, {{1.25f, 7.5f}, {2.25f, 2.5f}}, 10, 3},
      {"incremental", 2, LoopType::Incremental, {{0.5f, 5}, {1.5f, 15}}, 20, 2},
  };
  for (const LoopCase& c : cases) {
    Tweens::ResetForTests();
    float value = 0;
    int steps = 0, completes = 0;
    Tween tween = TweenFloat(value, 10, 1).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
      ++completes;
    });
    float now = 0;
    for (const auto& [time, expected] : c.samples) {
      // A single frame may cross a loop's end, as from 0.5 to 1.25 s; the 0.25 s left over must
      // carry into the next loop.
      Play(time - now);
      now = time;
      EXPECT_NEAR(value, expected, 1e-4f) << c.name << " at " << time;
    }
    // Duration() spans all loops, 3 for three loops of 1 s. It is asked before the long frame
    // below, while the tween is still alive.
    EXPECT_FLOAT_EQ(tween.Duration(), static_cast<float>(c.loops)) << c.name;
    // One frame far beyond the end: the remaining loops still report their steps, and completion
    // comes once.
    Play(10);
    EXPECT_FLOAT_EQ(value, c.end) << c.name;
    EXPECT_EQ(steps, c.steps) << c.name;
    EXPECT_EQ(completes, 1) << c.name;
  }
}

// A loop count of -1 means no end. There is no total to measure against, so ElapsedPercentage() is
// that of the current loop: 10.5 s gives 0.5.
TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndCannotBeCompleted) {
  float value = 0;
  int steps = 0;
  Tween tween = TweenFloat(value, 10, 1).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
  Play(0.5f, 21);  // 10.5 s: ten loops done, the eleventh half way
  EXPECT_EQ(steps, 10);
  EXPECT_NEAR(value, 5, 1e-4f);
  EXPECT_NEAR(tween.ElapsedPercentage(), 0.5f, 1e-4f);
  // Without a last loop there is no end value to land on, so Complete() leaves the tween running
  // and only Kill() stops it.
  tween.Complete();
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(Tweens::Complete(&value), 0);
  tween.Kill();
  EXPECT_FALSE(tween.IsActive());
}

// With SetSpeedBased the duration argument is read as units per second, and the real duration is
// distance / speed. The distance needs the start value, which is read at the first update, so
// Duration() is 0 until then. For vectors it is the straight length: (3, 4, 0) is 5 units long, so
// 1 s at speed 5.
TEST_F(TweenTest, SpeedBasedDurationFollowsTheDistanceOnceStarted) {
  float value = 0;
  Tween line = TweenFloat(value, 10, 5).SetSpeedBased();  // 5 units a second over 10 units
  Vector3 point(0);
  Tween diagonal =
      Tweens::To<Vector3>([&] { return point; }, [&](Vector3 v) { point = v; }, Vector3(3, 4, 0), 5).SetSpeedBased();
  float still = 7;
  Tween stay = TweenFloat(still, 7, 5).SetSpeedBased();
  EXPECT_EQ(line.Duration(), 0);  // not known before it starts
  Play(0.5f);
  EXPECT_FLOAT_EQ(line.Duration(), 2);
  // 0.5 s of 2 s is a quarter of the way: 10 * 0.25.
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_FLOAT_EQ(diagonal.Duration(), 1);
  EXPECT_FALSE(stay.IsActive());  // nothing to travel: done at once
  Play(0.5f);
  EXPECT_EQ(point, Vector3(3, 4, 0));
  Play(1);
  EXPECT_EQ(value, 10);
}

// The first tween ends at 4 + 3 = 7, not 2 + 3 = 5, because the offset is added to the value found
// at the first update. The vector works per component: (1, 1) + (2, -1) = (3, 0).
TEST_F(TweenTest, RelativeEndIsAddedToTheStartReadAtStart) {
  float value = 2;
  Vector2 offset(1, 1);
  TweenFloat(value, 3, 1).SetRelative();
  Tweens::To<Vector2>([&] { return offset; }, [&](Vector2 v) { offset = v; }, Vector2(2, -1), 1).SetRelative();
  // It writes to the same variable as the first tween, so the delay of 2 s keeps it away until
  // that one has finished at 1 s. The two plays below make 3 s: the delay and then the full
  // second.
  Tweens::Float(10, 5, 1, [&](float v) { value = v; }).SetRelative().SetDelay(2);
  value = 4;
  Play(1);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(offset, Vector2(3, 0));
  Play(2);
  EXPECT_EQ(value, 15);  // the plain number's start is fixed: 10 + 5
}

// Update takes the scaled and the unscaled frame time. Each call here sets one of them to 0, so a
// tween that followed the wrong clock would move when it should stand still.
TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  float scaled = 0, unscaled = 0;
  TweenFloat(scaled, 1, 1);
  TweenFloat(unscaled, 1, 1).SetUpdate(true);
  Tweens::Update(0, 0.5f);  // time scale 0
  EXPECT_EQ(scaled, 0);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
  Tweens::Update(0.25f, 0);
  EXPECT_FLOAT_EQ(scaled, 0.25f);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

// A plain kill skips the step and complete callbacks and leaves the value at 2.5. Both ways of
// completing write the end value and send the callbacks in the order step, complete, kill.
TEST_F(TweenTest, KillLeavesTheValueKillWithCompleteAndCompleteJumpToTheEnd) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and get the tween
    // passed in.
    void (*stop)(Tween&);
    float value;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"kill", [](Tween& t) { t.Kill(); }, 2.5f, {"kill"}},
      {"kill complete", [](Tween& t) { t.Kill(true); }, 10, {"step", "complete", "kill"}},
      {"complete", [](Tween& t) { t.Complete(); }, 10, {"step", "complete", "kill"}},
  };
  for (const Case& c : cases) {
    Tweens::ResetForTests();
    float value = 0;
    std::vector<std::string> events;
    Tween tween = TweenFloat(value, 10, 1)
                      .OnStepComplete([&] { events.push_back("step"); })
                      .OnComplete([&] { events.push_back("complete"); })
                      .OnKill([&] { events.push_back("kill"); });
    Play(0.25f);
    c.stop(tween);
    EXPECT_FLOAT_EQ(value, c.value) << c.name;
    EXPECT_EQ(events, c.events) << c.name;
    EXPECT_FALSE(tween.IsActive()) << c.name;
    // A stopped tween must not write again, so the value has to survive a further frame.
    Play(1);
    EXPECT_FLOAT_EQ(value, c.value) << c.name;
  }
}

// Complete() comes before any update and inside the 5 s delay. The delay is skipped, but OnStart
// still fires once, so its callers can rely on it having run before the end.
TEST_F(TweenTest, CompletingATweenThatNeverStartedReadsItsStartAndLandsOnItsEnd) {
  float value = 3;
  int starts = 0;
  Tween tween = TweenFloat(value, 10, 1).SetDelay(5).OnStart([&] { ++starts; });
  tween.Complete();
  EXPECT_EQ(value, 10);
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(tween.IsActive());
}

// A key matches a tween by its id or by its target: &owner reaches a by id and b by target, which
// makes the count 2. c is found through its target though its id differs.
TEST_F(TweenTest, IdsAndTargetsSelectWhatKillCompleteAndIsTweeningReach) {
  int owner = 0, transform = 0, other = 0;
  float a = 0, b = 0, c = 0, d = 0;
  TweenFloat(a, 10, 1).SetId(&owner);
  TweenFloat(b, 10, 1).SetTarget(&owner);
  TweenFloat(c, 10, 1).SetId(&other).SetTarget(&transform);
  TweenFloat(d, 10, 1);
  EXPECT_TRUE(Tweens::IsTweening(&owner));  // not yet updated, still running
  // d has neither id nor target. Null must select nothing, or it would sweep up tweens like d.
  EXPECT_FALSE(Tweens::IsTweening(nullptr));
  Play(0.25f);
  EXPECT_EQ(Tweens::Kill(nullptr), 0);
  EXPECT_EQ(Tweens::Kill(&owner, true), 2);
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 10);
  EXPECT_FALSE(Tweens::IsTweening(&owner));
  EXPECT_EQ(Tweens::Complete(&transform), 1);
  EXPECT_EQ(c, 10);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  // KillAll does not complete, so d stays where the one frame of 0.25 s left it.
  EXPECT_EQ(Tweens::KillAll(), 1);
  EXPECT_FLOAT_EQ(d, 2.5f);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillingByIdThenStartingAgainInOneFrameHandsOverCleanly) {
  // A new animation of the same thing first stops the old one at its end.
  int owner = 0;
  float value = 0;
  TweenFloat(value, 10, 1).SetId(&owner);
  Play(0.5f);
  // Completing puts the value at 10 at once. The new tween then reads 10 as its start and gives
  // 7.5 after a quarter; without the completion it would start from 5 and give 3.75. Creating it
  // writes nothing before the next update.
  Tweens::Kill(&owner, true);
  TweenFloat(value, 0, 1).SetId(&owner);
  EXPECT_EQ(value, 10);
  Play(0.25f);
  EXPECT_FLOAT_EQ(value, 7.5f);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
}

// A default handle refers to no tween: setters still chain, controls do nothing and queries answer
// 0 or false. A handle whose tween has ended must behave the same, even when a newer tween has
// taken over the record.
TEST_F(TweenTest, DeadHandlesDoNothingAndNeverReachATweenThatReusedTheirRecord) {
  Tween none;
  none.SetDelay(1).SetEase(Ease::InBack).SetLoops(3).OnComplete([] { FAIL(); });
  none.Kill(true);
  none.Complete();
  none.Restart();
  none.Goto(1);
  EXPECT_FALSE(none.IsActive());
  EXPECT_EQ(none.Elapsed(), 0);
  EXPECT_EQ(none.Duration(), 0);

  float value = 0;
  Tween old = TweenFloat(value, 1, 0.25f);
  Play(0.25f);
  ASSERT_FALSE(old.IsActive());
  Play(0);  // its record is free again
  float fresh = 0;
  Tween reused = TweenFloat(fresh, 1, 1);
  // Each call would show if it reached the new tween: Kill would end it, Pause would hold it at 0
  // and SetLoops would change its duration from 1.
  old.Kill();
  old.Pause();
  old.SetLoops(-1);
  EXPECT_FALSE(old == reused);
  Play(0.5f);
  EXPECT_TRUE(reused.IsActive());
  EXPECT_FLOAT_EQ(fresh, 0.5f);
  EXPECT_FLOAT_EQ(reused.Duration(), 1);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringTheUpdate) {
  float a = 0, b = 0, made = 0;
  int kills = 0;
  Tween second;
  Tween madeTween;
  // The callback captures the handles by reference, so second and madeTween are declared before it
  // and first is filled in by the time an update runs it.
  Tween first = TweenFloat(a, 10, 1).OnUpdate([&] {
    if (a < 2.5f) return;
    second.Kill();  // later in the list: must not move this frame
    first.Kill();   // itself, from inside its own callback
    madeTween = TweenFloat(made, 10, 1);
  });
  first.OnKill([&] { ++kills; });
  second = TweenFloat(b, 10, 1);
  Play(0.125f);
  EXPECT_FLOAT_EQ(b, 1.25f);
  Play(0.125f);  // a reaches 2.5: first kills both
  EXPECT_FLOAT_EQ(a, 2.5f);
  EXPECT_FLOAT_EQ(b, 1.25f);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(made, 0);  // made during the update: first moves on the next one
  EXPECT_TRUE(madeTween.IsActive());
  // The new tween takes its first step here and reaches 5 after half its second. It is the only
  // one left, since the other two were killed.
  Play(0.5f);
  EXPECT_FLOAT_EQ(made, 5);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, ACallbackMayReplaceItselfWhileRunning) {
  float value = 0;
  std::vector<int> calls;
  Tween tween = TweenFloat(value, 1, 1).SetLoops(3);
  // The callback is replaced while it is still running, so the running one has to stay usable
  // until it returns. It hears the first loop's end, and its replacement hears the other two.
  tween.OnStepComplete([&] {
    calls.push_back(1);
    tween.OnStepComplete([&] { calls.push_back(2); });
  });
  Play(1, 3);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST_F(TweenTest, ACallbackThatRestartsItsTweenWinsOverTheFrameThatCalledIt) {
  float value = 0;
  int steps = 0;
  Tween tween = TweenFloat(value, 10, 1).SetLoops(3);
  tween.OnStepComplete([&] {
    // Only the first step restarts the tween; without the counter each loop's end would restart it
    // and it would never finish.
    if (steps++ == 0) tween.Restart();
  });
  Play(1.5f);  // passes the first loop's end, where the tween restarts
  // The frame still had 0.5 s left after the loop's end. That rest is dropped after the restart,
  // otherwise the value would be 5.
  EXPECT_EQ(value, 0);
  Play(0.5f);
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_FLOAT_EQ(tween.Elapsed(), 0.5f);
}

// The link must be asked before the setter, which could otherwise write into something already
// gone: the write count stays at 1. Neither OnComplete nor OnKill runs, as they may use the same
// target.
TEST_F(TweenTest, ALinkedTweenDiesSilentlyOnceItsTargetIsGone) {
  float value = 0;
  bool targetAlive = true;
  int writes = 0, callbacks = 0;
  Tween tween = Tweens::To<float>([&] { return value; },
                                  [&](float v) {
                                    value = v;
                                    ++writes;
                                  },
                                  10, 1)
                    .SetLink([&] { return targetAlive; })
                    .OnComplete([&] { ++callbacks; })
                    .OnKill([&] { ++callbacks; });
  Play(0.25f);
  EXPECT_EQ(writes, 1);
  targetAlive = false;
  Play(0.25f);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(Tweens::Kill(nullptr, true), 0);
}

TEST_F(TweenTest, PausePlayGotoAndRestart) {
  float value = 0;
  int starts = 0;
  Tween tween = TweenFloat(value, 10, 1).SetDelay(0.5f).OnStart([&] { ++starts; });
  // 0.5 s of delay, then 0.25 s of play. The paused half second further down adds nothing.
  Play(0.75f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  tween.Pause();
  Play(0.5f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_FALSE(tween.IsPlaying());
  tween.Play();
  Play(0.25f);
  EXPECT_FLOAT_EQ(value, 5);

  // Positions count from the end of the delay, so 0.75 gives 7.5. Without the second argument the
  // tween is held there; with true it plays on.
  tween.Goto(0.75f);  // jumps and holds there
  EXPECT_FLOAT_EQ(value, 7.5f);
  Play(0.25f);
  EXPECT_FLOAT_EQ(value, 7.5f);
  tween.Goto(0.25f, true);
  EXPECT_FLOAT_EQ(value, 2.5f);
  Play(0.25f);
  EXPECT_FLOAT_EQ(value, 5);

  // After the restart 0.25 s passes inside the delay. The next 0.5 s uses up the other 0.25 s of
  // it and plays 0.25 s, giving 2.5. OnStart is not sent again.
  tween.Restart();  // start value, and the delay again
  EXPECT_EQ(value, 0);
  Play(0.25f);
  EXPECT_EQ(value, 0);
  Play(0.5f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_EQ(starts, 1);
  // A position beyond the end is held to the end and finishes the tween.
  tween.Goto(5);
  EXPECT_EQ(value, 10);
  EXPECT_FALSE(tween.IsActive());
}

// A tween that has run a few frames undisturbed is changed, and the very next frame must
// follow the change (the engine keeps such tweens on a shorter way that copies some of
// their state).
struct RunningChangeCase {
  const char* name;
  // Gets the update counter by reference, so that a callback it installs can count into it.
  std::function<void(Tween&, int& updates)> change;
  float scaled, unscaled;  // the next frame
  float value;             // after it
  bool active;
  int updates;
};

// Each row starts from 0.3 s and value 3. In-quad at 0.4 s gives 10 * 0.16 = 1.6. A frame of 0.9 s
// reaches 1.2 s, which is 2 in a restarted second loop and 8 on the way back of a yoyo. The
// unscaled row goes to 0.3 + 0.3 = 0.6 s and so gives 6, where the scaled time would give 4.
TEST_F(TweenTest, AChangeToARunningTweenShowsOnItsNextFrame) {
  const RunningChangeCase cases[] = {
      {"nothing", [](Tween&, int&) {}, 0.1f, 0.1f, 4, true, 0},
      {"ease", [](Tween& t, int&) { t.SetEase(Ease::InQuad); }, 0.1f, 0.1f, 1.6f, true, 0},
      {"more loops", [](Tween& t, int&) { t.SetLoops(2); }, 0.9f, 0.9f, 2, true, 0},
      {"yoyo loops", [](Tween& t, int&) { t.SetLoops(2, LoopType::Yoyo); }, 0.9f, 0.9f, 8, true, 0},
      {"link gone", [](Tween& t, int&) { t.SetLink([] { return false; }); }, 0.1f, 0.1f, 3, false, 0},
      {"paused", [](Tween& t, int&) { t.Pause(); }, 0.1f, 0.1f, 3, true, 0},
      {"on update", [](Tween& t, int& n) { t.OnUpdate([&n] { ++n; }); }, 0.1f, 0.1f, 4, true, 1},
      {"unscaled", [](Tween& t, int&) { t.SetUpdate(true); }, 0.1f, 0.3f, 6, true, 0},
      {"goto", [](Tween& t, int&) { t.Goto(0.8f, true); }, 0.1f, 0.1f, 9, true, 0},
      {"restart", [](Tween& t, int&) { t.Restart(); }, 0.1f, 0.1f, 1, true, 0},
      {"killed", [](Tween& t, int&) { t.Kill(); }, 0.1f, 0.1f, 3, false, 0},
  };
  for (const RunningChangeCase& c : cases) {
    Tweens::ResetForTests();
    float value = 0;
    int updates = 0;
    Tween tween = TweenFloat(value, 10, 1);
    Play(0.1f, 3);
    ASSERT_NEAR(value, 3, 1e-4f) << c.name;
    c.change(tween, updates);
    Tweens::Update(c.scaled, c.unscaled);
    EXPECT_NEAR(value, c.value, 1e-4f) << c.name;
    EXPECT_EQ(tween.IsActive(), c.active) << c.name;
    EXPECT_EQ(updates, c.updates) << c.name;
  }
}

TEST_F(TweenTest, ASetterThatChangesItsOwnTweenIsFollowedAtOnce) {
  float value = 0;
  int updates = 0;
  // Declared ahead of the assignment because the setter captures it. The setter first runs in an
  // update, when the handle is filled in.
  Tween tween;
  tween = Tweens::To<float>([&] { return value; },
                            [&](float v) {
                              value = v;
                              // The limits lie midway between the values of neighbouring frames,
                              // so rounding in the sums of 0.1 cannot pick another frame.
                              if (v > 2.5f && v < 3.5f) tween.OnUpdate([&] { ++updates; });  // at 0.3 s
                              if (v > 5.5f) tween.Kill();                                   // at 0.6 s
                            },
                            10, 1)
              .SetEase(Ease::Linear);
  Play(0.1f, 3);
  EXPECT_EQ(updates, 1);  // the OnUpdate given by the setter runs in that same frame
  Play(0.1f, 3);
  EXPECT_NEAR(value, 6, 1e-4f);
  // Counted at 0.3, 0.4, 0.5 and 0.6 s: the OnUpdate still runs in the frame whose setter killed
  // the tween. The value written before the kill stays.
  EXPECT_EQ(updates, 4);
  EXPECT_FALSE(tween.IsActive());
  Play(0.1f);
  EXPECT_NEAR(value, 6, 1e-4f);
}

TEST_F(TweenTest, BadFrameTimesAndNestedUpdatesAreRefused) {
  float value = 0;
  // If the inner update were carried out, its full second would finish the tween in the first
  // frame.
  TweenFloat(value, 10, 1).OnUpdate([] { Tweens::Update(1, 1); });
  Play(0.25f);
  EXPECT_FLOAT_EQ(value, 2.5f);  // the nested update did nothing
  EXPECT_FALSE(warnings.empty());
  // Negative, NaN and infinite times must leave the tween untouched, so that the next good frame
  // continues from 0.25 s to 0.5 s.
  Tweens::Update(-1, -1);
  Tweens::Update(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(value, 2.5f);
  Play(0.25f);
  EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(TweenTest, ATweenWithoutASetterIsReported) {
  Tween tween = Tweens::To<float>([] { return 0.0f; }, nullptr, 1, 1);
  // The report comes at creation, before any frame. ASSERT stops the test here if there is none,
  // because the next line reads warnings[0].
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("no setter"), std::string::npos);
  Play(2);
  EXPECT_FALSE(tween.IsActive());
}

}  // namespace
}  // namespace eng::tween_test
