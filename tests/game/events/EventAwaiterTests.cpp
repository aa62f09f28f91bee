// The event awaiters: a task and a frame routine that wait for the next event of a type.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "game/framework/events/EnumerableEventAwaiter.h"
#include "game/framework/events/EventAwaiter.h"
#include "tests/game/events/TestEvents.h"

namespace VelkGames::Systems::EventSystem::testing {
namespace {

using Utilities::State::EnumerableEventAwaiter;
using Utility::State::EventAwaiter;

// Each case builds an awaiter, sends lift events around it and steps engine frames by hand, so it
// can tell what happens inside a send from what happens on a frame. An awaiter listens from its
// construction and holds the newest event it has caught until its task or routine looks. The bus
// is static state shared by the cases, and its handler count shows whether an awaiter still
// listens.
class EventAwaiterTest : public BusTest {
 protected:
  eng::HeadlessBackend backend;
  eng::Engine engine{backend};
};

// Folds two kinds of nothing into -1: a task with no result yet, and a result that holds a null
// event.
int ScrewOf(const eng::Task<std::shared_ptr<LiftEvent>>& task) {
  const std::optional<std::shared_ptr<LiftEvent>>& result = task.Result();
  return result && *result ? (*result)->screw() : -1;
}

TEST_F(EventAwaiterTest, AnEventSentBeforeTheWaitCompletesItAtOnce) {
  EventAwaiter<LiftEvent> awaiter;
  // Caught although AwaitPhase has not been called, and no frame runs here, so the task must
  // already be complete when it is returned.
  LiftEvent::Create(4)->Send();
  eng::Task<std::shared_ptr<LiftEvent>> task = awaiter.AwaitPhase({});
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(ScrewOf(task), 4);
  EXPECT_EQ(HandlerCount<LiftEvent>(), 0u);  // the wait is over: no longer listening

  // Awaiting again completes at once with the event already caught.
  eng::Task<std::shared_ptr<LiftEvent>> again = awaiter.AwaitPhase({});
  EXPECT_EQ(ScrewOf(again), 4);
}

TEST_F(EventAwaiterTest, TwoEventsInOneFrameLeaveTheSecond) {
  EventAwaiter<LiftEvent> awaiter;
  eng::Task<std::shared_ptr<LiftEvent>> task = awaiter.AwaitPhase({});
  engine.Frame();
  EXPECT_TRUE(task.IsRunning());
  LiftEvent::Create(1)->Send();
  LiftEvent::Create(2)->Send();
  EXPECT_TRUE(task.IsRunning());  // looked at once per frame, not inside the send
  engine.Frame();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(ScrewOf(task), 2);
  EXPECT_EQ(HandlerCount<LiftEvent>(), 0u);
}

TEST_F(EventAwaiterTest, ACancelledWaitCompletesWithNoEventAndKeepsListening) {
  eng::CancellationTokenSource source;
  {
    // The inner block ends the awaiter's life before the last count.
    EventAwaiter<LiftEvent> awaiter;
    eng::Task<std::shared_ptr<LiftEvent>> task = awaiter.AwaitPhase(source.Token());
    engine.Frame();
    source.Cancel();
    engine.Frame();
    ASSERT_TRUE(task.IsCompleted());  // completed, not failed or cancelled as a task
    // Compared whole because ScrewOf gives -1 both for this null event and for a missing result.
    EXPECT_EQ(task.Result(), std::optional<std::shared_ptr<LiftEvent>>(nullptr));

    EXPECT_EQ(HandlerCount<LiftEvent>(), 1u);
    LiftEvent::Create(9)->Send();  // caught by the listener, though nobody reads it
  }
  EXPECT_EQ(HandlerCount<LiftEvent>(), 0u);  // removed when the awaiter went
}

TEST_F(EventAwaiterTest, AnEventAlreadyCaughtWinsOverACancelledToken) {
  eng::CancellationTokenSource source;
  source.Cancel();
  EventAwaiter<LiftEvent> awaiter;
  LiftEvent::Create(3)->Send();
  eng::Task<std::shared_ptr<LiftEvent>> task = awaiter.AwaitPhase(source.Token());
  EXPECT_EQ(ScrewOf(task), 3);
}

// The suspended routine holds both arguments by reference, so the awaiter and the output pointer
// must outlive it.
eng::Routine AwaitLift(EnumerableEventAwaiter<LiftEvent>& awaiter, std::shared_ptr<LiftEvent>& out) {
  co_await awaiter.AwaitPhase();
  out = awaiter.RetrieveData();
}

TEST_F(EventAwaiterTest, TheFrameRoutineEndsOnTheFrameAfterTheEvent) {
  EnumerableEventAwaiter<LiftEvent> awaiter;
  std::shared_ptr<LiftEvent> caught;
  eng::RoutineHandle routine = eng::RoutineScheduler::Run(AwaitLift(awaiter, caught));
  engine.Frame();
  EXPECT_TRUE(routine.IsRunning());
  LiftEvent::Create(1)->Send();
  LiftEvent::Create(2)->Send();
  // The routine resumes in a frame, so two sends have caught an event but not yet handed it over.
  // The second replaces the first, which is why screw 2 comes out.
  EXPECT_EQ(caught, nullptr);
  engine.Frame();
  EXPECT_FALSE(routine.IsRunning());
  ASSERT_NE(caught, nullptr);
  EXPECT_EQ(caught->screw(), 2);
  EXPECT_EQ(HandlerCount<LiftEvent>(), 0u);
}

TEST_F(EventAwaiterTest, RetrievingBeforeAnyEventGivesNoneAndStopsListening) {
  EnumerableEventAwaiter<LiftEvent> awaiter;
  EXPECT_EQ(HandlerCount<LiftEvent>(), 1u);
  EXPECT_EQ(awaiter.RetrieveData(), nullptr);
  EXPECT_EQ(HandlerCount<LiftEvent>(), 0u);
  // The first retrieval ended the listening, so this event is missed and the second retrieval is
  // null too.
  LiftEvent::Create(5)->Send();
  EXPECT_EQ(awaiter.RetrieveData(), nullptr);
}

TEST_F(EventAwaiterTest, AFrameAwaiterDroppedWhileListeningLeavesTheBus) {
  { EnumerableEventAwaiter<LiftEvent> awaiter; }
  EXPECT_EQ(HandlerCount<LiftEvent>(), 0u);
  EXPECT_NO_THROW(LiftEvent::Create(1)->Send());
}

}  // namespace
}  // namespace VelkGames::Systems::EventSystem::testing
