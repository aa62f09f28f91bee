/*
 * Checks how a sequence lays tweens, gaps and callbacks on one timeline and plays it forwards,
 * backwards, in loops or in one jump. A test builds the timeline first, then moves time with
 * PlayUntil and compares the animated floats with their expected positions. Callbacks made by Note
 * log a label and the clock, so order and timing can be checked together. Steps have to be added
 * before the sequence starts playing, and from then on the sequence drives them.
 */
#include "TweenTestSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace eng::tween_test {
namespace {

// The clock belongs to the fixture and moves in PlayUntil alone; a direct Play leaves it behind.
// Most times are multiples of an eighth of a second, which floats hold exactly.
class SequenceTest : public TweenFixture {
 protected:
  // Plays in frames of `step` up to `until`, keeping `clock` at the time each frame ends.
  void PlayUntil(float until, float step = 0.125f) {
    // `until` counts from clock zero, not from the previous call: PlayUntil(0.5f) followed by
    // PlayUntil(0.75f) plays two more frames of 0.125 s. The slack prevents an extra frame when a
    // sum of steps such as 0.05 ends just short of the target.
    while (clock < until - 1e-6f) {
      // The clock moves before Play so that a callback fired in this frame logs the frame's end.
      // The logged time is thus rounded up to a frame boundary.
      clock += step;
      Play(step);
    }
  }
  std::function<void()> Note(const char* what) {
    // The label is kept as a pointer until the callback runs, so it must outlive the call; the
    // tests pass string literals.
    return [this, what] { events.emplace_back(what, clock); };
  }

  float clock = 0;
  std::vector<std::pair<std::string, float>> events;  // what happened, and when
};

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksLandAtTheirTimes) {
  float a = 0, b = 0, c = 0;
  Sequence sequence = Tweens::Sequence();
  sequence.Append(TweenFloat(a, 1, 1))                     // 0 .. 1
      .Join(TweenFloat(b, 1, 0.5f).OnComplete(Note("b done")))  // 0 .. 0.5
      .AppendInterval(0.5f)                                // timeline now 1.5 long
      .AppendCallback(Note("last callback"))               // 1.5
      .Insert(0.25f, TweenFloat(c, 1, 0.5f))               // 0.25 .. 0.75
      .InsertCallback(0.75f, Note("inserted callback"))    // 0.75
      .PrependInterval(0.5f);                              // all of it half a second later
  sequence.OnComplete(Note("sequence done"));
  // The appended steps reach 1.5 s and the prepended gap shifts everything placed before it by 0.5
  // s, which makes 2.
  EXPECT_FLOAT_EQ(sequence.Duration(), 2);
  EXPECT_EQ(Tweens::ActiveCount(), 1);  // the tweens inside are the sequence's

  PlayUntil(0.5f);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  PlayUntil(0.75f);
  // The timeline proper began at 0.5, so 0.25 s have played: a is at 0.25 of 1 s, b at 0.25 of 0.5
  // s, and c, shifted from 0.25 to 0.75, is just about to start.
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_EQ(c, 0);
  PlayUntil(1.0f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(b, 1);
  EXPECT_FLOAT_EQ(c, 0.5f);
  PlayUntil(3);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(c, 1);
  // Timeline positions plus the 0.5 s shift: 0.5, 0.75 and 1.5 become 1.0, 1.25 and 2.0. A
  // callback on the very end must still come before the sequence's own completion.
  const std::vector<std::pair<std::string, float>> expected = {
      {"b done", 1.0f}, {"inserted callback", 1.25f}, {"last callback", 2.0f}, {"sequence done", 2.0f}};
  EXPECT_EQ(events, expected);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, LaterStepsOnTheSameValueStartFromWhereEarlierOnesLeftIt) {
  // The toast: alpha to 1 over 0.1 s, hold 1.2 s, alpha to 0 over 0.1 s.
  float alpha = 0;
  Sequence toast = Tweens::Sequence();
  // Both fades are created while alpha is 0. The second has to read its start when its turn comes;
  // read at creation, it would fade from 0 to 0.
  toast.Append(TweenFloat(alpha, 1, 0.1f)).AppendInterval(1.2f).Append(TweenFloat(alpha, 0, 0.1f));
  EXPECT_NEAR(toast.Duration(), 1.4f, 1e-5f);
  PlayUntil(0.05f, 0.05f);
  EXPECT_NEAR(alpha, 0.5f, 1e-4f);
  PlayUntil(1.0f, 0.05f);
  EXPECT_EQ(alpha, 1);
  PlayUntil(1.35f, 0.05f);
  // The second fade runs from 1.3 to 1.4, so 1.35 is its middle. The 0.05 steps are not exact in
  // binary, hence the tolerances.
  EXPECT_NEAR(alpha, 0.5f, 1e-3f);
  PlayUntil(1.5f, 0.05f);
  EXPECT_EQ(alpha, 0);
  EXPECT_FALSE(toast.IsActive());
}

TEST_F(SequenceTest, OneLongFramePlaysEveryStepInOrder) {
  float a = 0, b = 0;
  Sequence sequence = Tweens::Sequence();
  sequence.Append(TweenFloat(a, 1, 0.5f).OnComplete(Note("a")))
      .AppendCallback(Note("callback"))
      .Append(TweenFloat(b, 2, 0.5f).OnStart(Note("b starts")).OnComplete(Note("b")));
  // A single frame covers the whole one-second timeline, so several steps must start and finish
  // within it. The clock stays at 0 here, which is why the order alone is compared.
  Play(5);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  std::vector<std::string> order;
  for (const auto& [what, when] : events) order.push_back(what);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "callback", "b starts", "b"}));
}

TEST_F(SequenceTest, RestartLoopsReplayTheTimelineAndItsCallbacks) {
  float a = 0;
  int steps = 0, completes = 0;
  Sequence sequence = Tweens::Sequence();
  sequence.Append(TweenFloat(a, 1, 1)).InsertCallback(0, Note("loop starts"));
  sequence.SetLoops(2).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
  PlayUntil(0.5f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  PlayUntil(1.5f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  PlayUntil(3);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(completes, 1);
  // A callback at position 0 fires in the first frame, ending at 0.125, and again in the frame
  // that ends at 1.0, where the first loop closes and the second begins.
  const std::vector<std::pair<std::string, float>> expected = {{"loop starts", 0.125f}, {"loop starts", 1.0f}};
  EXPECT_EQ(events, expected);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
  float a = 0;
  Sequence sequence = Tweens::Sequence();
  sequence.Append(TweenFloat(a, 1, 1)).InsertCallback(0.25f, Note("quarter"));
  sequence.SetLoops(2, LoopType::Yoyo);
  PlayUntil(1.5f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  PlayUntil(3);
  EXPECT_EQ(a, 0);
  // On the way back, position 0.25 is passed at 2 - 0.25 = 1.75, so the callback fires in both
  // directions.
  const std::vector<std::pair<std::string, float>> expected = {{"quarter", 0.25f}, {"quarter", 1.75f}};
  EXPECT_EQ(events, expected);
}

TEST_F(SequenceTest, ALoopingTweenInsideASequenceTakesAllItsLoops) {
  // The feedback bubble's wobble: grow, then swing to -angle and back, five swings.
  float scale = 0, angle = 0;
  Sequence bubble = Tweens::Sequence();
  bubble.Append(TweenFloat(scale, 1, 0.25f)).Append(TweenFloat(angle, -10, 0.125f).SetLoops(5, LoopType::Yoyo));
  // The loops count towards the length: 0.25 + 5 * 0.125 = 0.875. The first swing ends at 0.375
  // and the second, back to 0, at 0.5.
  EXPECT_FLOAT_EQ(bubble.Duration(), 0.875f);
  PlayUntil(0.375f);
  EXPECT_EQ(angle, -10);
  PlayUntil(0.5f);
  EXPECT_EQ(angle, 0);
  PlayUntil(1);
  EXPECT_EQ(angle, -10);  // an odd number of swings ends on the far side
  EXPECT_EQ(scale, 1);
}

TEST_F(SequenceTest, ADelayInsideASequenceDefersThatStep) {
  float a = 0;
  Sequence sequence = Tweens::Sequence();
  sequence.Insert(0, TweenFloat(a, 1, 0.5f).SetDelay(0.25f));
  // The delay becomes part of the step's length, 0.25 + 0.5. At 0.5 the tween itself has played
  // 0.25 s, half of its way.
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.75f);
  PlayUntil(0.25f);
  EXPECT_EQ(a, 0);
  PlayUntil(0.5f);
  EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, CompletingSkipsTheSequencesOwnCallbacksUnlessAskedButNotItsStepsCallbacks) {
  struct Case {
    const char* name;
    bool withCallbacks;
    std::vector<std::string> events;
  };
  // "callback" sits on the timeline and is skipped by a plain jump; "b done" belongs to a step and
  // is reported either way, before the sequence's own completion.
  const Case cases[] = {
      {"jump", false, {"b done", "sequence done"}},
      {"with callbacks", true, {"callback", "b done", "sequence done"}},
  };
  for (const Case& c : cases) {
    Tweens::ResetForTests();
    events.clear();
    clock = 0;
    int owner = 0;
    float a = 0, b = 0;
    Sequence sequence = Tweens::Sequence();
    sequence.Append(TweenFloat(a, 1, 1))
        .AppendCallback(Note("callback"))
        .Append(TweenFloat(b, 1, 1).OnComplete(Note("b done")));
    sequence.SetId(&owner).OnComplete(Note("sequence done"));
    PlayUntil(0.5f);
    EXPECT_EQ(Tweens::Complete(&owner, c.withCallbacks), 1) << c.name;
    EXPECT_EQ(a, 1) << c.name;
    EXPECT_EQ(b, 1) << c.name;
    std::vector<std::string> order;
    for (const auto& [what, when] : events) order.push_back(what);
    EXPECT_EQ(order, c.events) << c.name;
  }
}

TEST_F(SequenceTest, KillingASequenceKillsItsStepsWhereTheyStand) {
  float a = 0, b = 0;
  int stepKills = 0, sequenceKills = 0;
  Tween first = TweenFloat(a, 1, 1).OnKill([&] { ++stepKills; });
  Tween second = TweenFloat(b, 1, 1).OnKill([&] { ++stepKills; });
  Sequence sequence = Tweens::Sequence();
  sequence.Append(first).Append(second).OnKill([&] { ++sequenceKills; });
  PlayUntil(0.5f);
  sequence.Kill();
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(second.IsActive());
  // The second step had not started yet, but it belongs to the sequence and gets its kill callback
  // as well.
  EXPECT_EQ(stepKills, 2);
  EXPECT_EQ(sequenceKills, 1);
  PlayUntil(2);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(b, 0);
}

TEST_F(SequenceTest, MisusedTimelinesAreRefusedWithAWarning) {
  float a = 0, b = 0, c = 0;
  Tween playing = TweenFloat(a, 1, 1);
  Play(0.25f);
  Sequence first = Tweens::Sequence();
  first.Append(playing);  // already playing on its own
  EXPECT_EQ(warnings.size(), 1u);
  Tween owned = TweenFloat(b, 1, 1);
  first.Append(owned);
  Sequence second = Tweens::Sequence();
  second.Append(owned);  // already someone else's
  // A sequence cannot contain itself; this is the third refusal and the third warning.
  second.Append(second);
  EXPECT_EQ(warnings.size(), 3u);
  first.Append(Tween{});  // a dead handle is simply nothing
  EXPECT_EQ(warnings.size(), 3u);

  owned.Kill();  // a step is driven by its sequence, not by hand
  EXPECT_TRUE(owned.IsActive());
  Play(0.25f);
  first.Append(TweenFloat(c, 1, 1));  // started sequences take no more steps
  EXPECT_EQ(warnings.size(), 4u);
  // Just `owned` made it onto the timeline, so the length is its one second.
  EXPECT_FLOAT_EQ(first.Duration(), 1);
  Play(0.25f);
  // The refused tween has had three frames of 0.25 s on its own, the accepted one two frames
  // inside the sequence.
  EXPECT_FLOAT_EQ(a, 0.75f);  // the refused tween plays on alone
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_FALSE(Tweens::IsTweening(nullptr));
}

TEST_F(SequenceTest, AnEndlessTweenInsideASequencePlaysOnce) {
  float a = 0;
  Sequence sequence = Tweens::Sequence();
  // An endless step would give the timeline no end, so it is cut to a single pass of 0.5 s, with a
  // warning.
  sequence.Append(TweenFloat(a, 1, 0.5f).SetLoops(-1));
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
  PlayUntil(1);
  EXPECT_EQ(a, 1);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, ACallbackThatKillsItsSequenceStopsTheRestOfTheTimeline) {
  float a = 0, b = 0;
  Sequence sequence = Tweens::Sequence();
  Tween later = TweenFloat(b, 1, 0.5f);
  // The kill comes from inside the sequence's own update. The frame must not go on to the step
  // after the callback, and that step dies unplayed with its sequence.
  sequence.Append(TweenFloat(a, 1, 0.5f)).AppendCallback([&] { sequence.Kill(); }).Append(later);
  PlayUntil(2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(later.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, AnEndCallbackMayCompleteItsOwnSequenceAndStartTheNextWithTheSameId) {
  // The screw's rope-back: its last callback lowers the screw, and lowering first stops
  // every tween of the screw at its end, the rope-back itself included.
  int screw = 0;
  float z = 0;
  int ropeBackDone = 0;
  auto lower = [&] {
    // Passing true completes the matching tweens instead of leaving them where they are. It must
    // come before the new sequence takes the id, or the kill would hit that one too.
    Tweens::Kill(&screw, true);
    Sequence down = Tweens::Sequence();
    down.Append(TweenFloat(z, 0, 0.5f)).SetId(&screw);
  };
  Sequence ropeBack = Tweens::Sequence();
  ropeBack.Append(TweenFloat(z, -1, 0.5f)).AppendCallback(lower).SetId(&screw).OnComplete([&] { ++ropeBackDone; });
  PlayUntil(0.5f);
  EXPECT_EQ(z, -1);
  // The rope-back is completed from within its own last callback, while its update is still
  // running; the completion must be reported once, not again when that update finishes.
  EXPECT_EQ(ropeBackDone, 1);
  EXPECT_FALSE(ropeBack.IsActive());
  // The one left is the lowering sequence. It has not moved z in the frame that created it, and at
  // 0.75 it is halfway from -1 to 0.
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  PlayUntil(0.75f);
  EXPECT_FLOAT_EQ(z, -0.5f);
  PlayUntil(1.5f);
  EXPECT_EQ(z, 0);
  EXPECT_EQ(ropeBackDone, 1);
}

TEST_F(SequenceTest, SequencesNestAndRewindInReverseOrder) {
  float a = 0, b = 0;
  Sequence inner = Tweens::Sequence();
  inner.Append(TweenFloat(a, 1, 0.5f)).Append(TweenFloat(b, 1, 0.5f));
  Sequence outer = Tweens::Sequence();
  outer.AppendInterval(0.25f).Append(inner).SetLoops(2, LoopType::Yoyo);
  // One pass is the 0.25 gap plus the inner second, 1.25, and the yoyo doubles it.
  EXPECT_FLOAT_EQ(outer.Duration(), 2.5f);
  PlayUntil(0.5f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  PlayUntil(1.0f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  PlayUntil(1.625f);  // turned back at 1.25: the timeline is at 0.875 again
  // At timeline position 0.875, b has played 0.125 of its 0.5 s. While b is being undone a must
  // stay at 1, since it comes earlier and is rewound later.
  EXPECT_FLOAT_EQ(b, 0.25f);
  EXPECT_EQ(a, 1);
  PlayUntil(3);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
}

TEST_F(SequenceTest, RestartAndGotoRewindEveryStep) {
  float a = 0, b = 0;
  Sequence sequence = Tweens::Sequence();
  sequence.Append(TweenFloat(a, 1, 0.5f)).Append(TweenFloat(b, 1, 0.5f)).InsertCallback(0, Note("start"));
  PlayUntil(0.75f);
  EXPECT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 0.5f);
  sequence.Restart();
  // Restart writes the start values at once, without waiting for the next frame.
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  PlayUntil(1.0f);
  // The clock runs on through the restart: 1.0 is 0.25 s after it, half of the first step.
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(events.size(), 2u);  // the start callback again, on the replay
  sequence.Goto(0.875f);
  EXPECT_EQ(a, 1);
  // Position 0.875 is 0.375 into the second step, 0.75 of its way. The jump back to 0.25 then has
  // to return b to its start as well as move a.
  EXPECT_FLOAT_EQ(b, 0.75f);
  sequence.Goto(0.25f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(b, 0);
  PlayUntil(2);
  EXPECT_FLOAT_EQ(a, 0.5f);  // Goto leaves it paused
  EXPECT_TRUE(sequence.IsActive());
}

TEST_F(SequenceTest, ASequenceOfCallbacksAloneFiresThemOnItsFirstUpdate) {
  Sequence sequence = Tweens::Sequence();
  sequence.AppendCallback(Note("one")).AppendCallback(Note("two"));
  EXPECT_TRUE(events.empty());
  // The timeline has no length, so the first frame both fires the callbacks, in the order they
  // were appended, and ends the sequence; building it fires nothing.
  PlayUntil(0.125f);
  std::vector<std::string> order;
  for (const auto& [what, when] : events) order.push_back(what);
  EXPECT_EQ(order, (std::vector<std::string>{"one", "two"}));
  EXPECT_FALSE(sequence.IsActive());
}

}  // namespace
}  // namespace eng::tween_test
