// The event bus: order of handlers, changes to the list during a send, handler equality,
// dispatch by type, nested sends, events kept by handlers, and misuse.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "tests/game/events/TestEvents.h"

namespace VelkGames::Systems::EventSystem::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Calls = std::vector<std::string>;

// Listeners write their names into one shared call log, and the cases compare that log with the
// expected order. A handler can also run extra work in the middle of a send, which is how the
// cases unregister, register, destroy, throw or send again while the bus is walking its list. The
// handler lists are static and hold plain object pointers, so an object must be unregistered, or
// the bus emptied, before a send could reach it after its end. Most cases check a second send as
// well, since a change made during one send may show in the next.
struct Listener {
  std::string name;
  Calls* calls = nullptr;
  std::function<void()> duringCall;  // extra work done inside the handler, on every call
  std::shared_ptr<LiftEvent> kept;

  // The name is logged before the extra work runs, so calls made by a nested send come after it in
  // the log. Keeping the event replaces the one kept before, which releases it.
  void OnLiftEvent(const std::shared_ptr<LiftEvent>& liftEvent) {
    calls->push_back(name);
    kept = liftEvent;
    if (duringCall) duringCall();
  }
  // The added mark tells this member's calls from those of OnLiftEvent on the same object.
  void OnOtherLift(const std::shared_ptr<LiftEvent>& /*liftEvent*/) { calls->push_back(name + "'"); }
  void OnPlaceEvent(const PlaceEvent& /*placeEvent*/) { calls->push_back(name + ":place"); }

  void Register() { EventManager::RegisterHandler<LiftEvent, &Listener::OnLiftEvent>(this); }
  // Must name the same member and object as Register, since the bus finds the entry by comparing
  // the two.
  void Unregister() { EventManager::UnregisterHandler<LiftEvent, &Listener::OnLiftEvent>(this); }
};

// Listeners "A", "B", "C", "D", registered in that order, so a send runs D, C, B, A.
class EventBusTest : public BusTest {
 protected:
  // A std::map does not move its elements when others are added, so the addresses handed to the
  // bus stay good.
  EventBusTest() {
    for (const char* name : {"A", "B", "C", "D"}) {
      Listener& listener = listeners[name];
      listener.name = name;
      listener.calls = &calls;
    }
  }
  void RegisterAll() {
    for (const char* name : {"A", "B", "C", "D"}) listeners[name].Register();
  }
  // The calls one send makes.
  Calls SendLift(int screw = 1) {
    // The log is cleared first and returned as a copy, so each result covers one send. Handlers
    // that send again do so directly, because a nested SendLift would wipe the outer send's
    // entries.
    calls.clear();
    LiftEvent::Create(screw)->Send();
    return calls;
  }

  Calls calls;
  std::map<std::string, Listener> listeners;
};

TEST_F(EventBusTest, HandlersRunNewestRegistrationFirstOnEverySend) {
  RegisterAll();
  EXPECT_THAT(SendLift(), ElementsAre("D", "C", "B", "A"));
  EXPECT_THAT(SendLift(), ElementsAre("D", "C", "B", "A"));
}

TEST_F(EventBusTest, SendingATypeNobodyListensToCallsNothing) {
  EXPECT_NO_THROW(LiftEvent::Create(1)->Send());
  EXPECT_EQ(HandlerCount<LiftEvent>(), 0u);
}

// The change happens during the first send. The first list shows what the running send still does,
// the second what the change left behind.
struct ListChangeCase {
  const char* what;
  const char* actor;  // the listener whose handler changes the list, once
  std::function<void(std::map<std::string, Listener>&)> change;
  Calls firstSend;
  Calls secondSend;
};

TEST_F(EventBusTest, ChangesMadeDuringASendFollowTheSnapshotOfItsStart) {
  // Kept out of the map, so RegisterAll does not register it and E appears just in the case that
  // adds it.
  Listener late{.name = "E", .calls = &calls, .duringCall = {}, .kept = {}};
  const std::vector<ListChangeCase> cases = {
      {"newest removes itself", "D", [](auto& l) { l["D"].Unregister(); }, {"D", "C", "B", "A"}, {"C", "B", "A"}},
      {"middle removes itself", "B", [](auto& l) { l["B"].Unregister(); }, {"D", "C", "B", "A"}, {"D", "C", "A"}},
      {"oldest removes itself", "A", [](auto& l) { l["A"].Unregister(); }, {"D", "C", "B", "A"}, {"D", "C", "B"}},
      {"removes the next to run", "C", [](auto& l) { l["B"].Unregister(); }, {"D", "C", "A"}, {"D", "C", "A"}},
      {"removes the last to run", "C", [](auto& l) { l["A"].Unregister(); }, {"D", "C", "B"}, {"D", "C", "B"}},
      {"removes one that already ran", "B", [](auto& l) { l["D"].Unregister(); }, {"D", "C", "B", "A"}, {"C", "B", "A"}},
      {"removes everyone", "C",
       [](auto& l) {
         // The loop also removes C, whose handler is running. D has already run, so the first send
         // ends after D and C, and the second calls nobody.
         for (auto& [name, listener] : l) listener.Unregister();
       },
       {"D", "C"}, {}},
      {"registers a newcomer", "C", [&](auto&) { late.Register(); }, {"D", "C", "B", "A"}, {"E", "D", "C", "B", "A"}},
      {"registers an already registered one", "C", [](auto& l) { l["A"].Register(); }, {"D", "C", "B", "A"},
       {"D", "C", "B", "A"}},
      {"removes one and registers it again", "D",
       [](auto& l) {
         // Registering again makes B a newcomer: it sits out the running send, giving D, C, A, and
         // then leads the next one, giving B, D, C, A.
         l["B"].Unregister();
         l["B"].Register();
       },
       {"D", "C", "A"}, {"B", "D", "C", "A"}},
  };
  for (const ListChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    EventManager::ResetForTests();
    late.Unregister();
    // Drops the previous round's lambda, which refers to a flag and a case variable that ended
    // with that round.
    for (auto& [name, listener] : listeners) listener.duringCall = nullptr;
    RegisterAll();
    bool done = false;
    listeners[c.actor].duringCall = [&] {
      // The extra work runs on every call, so the flag keeps the change to the first one.
      // Otherwise the second send would change the list again while it is being measured.
      if (std::exchange(done, true)) return;
      c.change(listeners);
    };
    EXPECT_THAT(SendLift(), ElementsAreArray(c.firstSend));
    EXPECT_THAT(SendLift(), ElementsAreArray(c.secondSend));
  }
}

// The realistic form of removal by another handler: it destroys the other handler's owner.
TEST_F(EventBusTest, AHandlerWhoseOwnerIsDestroyedEarlierInTheSendIsNotCalled) {
  // The destructor body runs while the Listener part still exists, so the handler leaves the bus
  // before its object is gone.
  struct Owned : Listener {
    ~Owned() { Unregister(); }
  };
  auto victim = std::make_unique<Owned>();
  victim->name = "B";
  victim->calls = &calls;
  listeners["A"].Register();
  victim->Register();
  listeners["C"].Register();
  // The order is C, B, A, so B is destroyed just before its turn and the walk must pass over it to
  // A. On the second send the pointer is already null and the reset does nothing.
  listeners["C"].duringCall = [&] { victim.reset(); };
  EXPECT_THAT(SendLift(), ElementsAre("C", "A"));
  EXPECT_THAT(SendLift(), ElementsAre("C", "A"));
}

TEST_F(EventBusTest, AHandlerRegisteredTwiceRunsOnceAndOneUnregisterRemovesIt) {
  Listener& a = listeners["A"];
  a.Register();
  // An equal handler is already listed, so this adds no second entry, and the count stays at 1.
  a.Register();
  EXPECT_EQ(HandlerCount<LiftEvent>(), 1u);
  EXPECT_THAT(SendLift(), ElementsAre("A"));
  a.Unregister();
  EXPECT_EQ(HandlerCount<LiftEvent>(), 0u);
  EXPECT_THAT(SendLift(), ElementsAre());
  a.Unregister();  // not registered any more: nothing happens
  EXPECT_EQ(HandlerCount<LiftEvent>(), 0u);
}

// The virtual destructor and the int give this base a size of its own, which pushes the Listener
// part of Derived away from the start of the object.
struct Base {
  virtual ~Base() = default;
  int padding = 0;
};
// The listener part sits after another base, so its address differs from the object's.
struct Derived : Base, Listener {};

TEST_F(EventBusTest, HandlersAreEqualWhenTheyNameTheSameFunctionOnTheSameObject) {
  Listener& a = listeners["A"];
  Listener& b = listeners["B"];
  Derived derived;
  derived.name = "X";
  derived.calls = &calls;
  using Handler = EventHandler<LiftEvent>;
  // The member named at compile time (as the game registers) or given at run time.
  const auto bound = [](auto* object) { return Handler::Bound<&Listener::OnLiftEvent>(object); };
  // Each case registers one handler, sends once, then unregisters with a second handler that may
  // or may not be equal to it.
  struct Case {
    const char* what;
    Handler registered;
    const char* calls;  // what a send calls once `registered` is registered
    Handler unregistered;
    bool removed;
  };
  const std::vector<Case> cases = {
      {"same object, same member", {&a, &Listener::OnLiftEvent}, "A", {&a, &Listener::OnLiftEvent}, true},
      {"other object, same member", {&a, &Listener::OnLiftEvent}, "A", {&b, &Listener::OnLiftEvent}, false},
      {"same object, other member", {&a, &Listener::OnLiftEvent}, "A", {&a, &Listener::OnOtherLift}, false},
      {"derived and base pointer", {&derived, &Listener::OnLiftEvent}, "X",
       {static_cast<Listener*>(&derived), &Listener::OnLiftEvent}, true},
      {"named at compile time both ways", bound(&a), "A", bound(&a), true},
      {"named at compile time, removed by run time", bound(&a), "A", {&a, &Listener::OnLiftEvent}, true},
      {"named at run time, removed by compile time", {&a, &Listener::OnLiftEvent}, "A", bound(&a), true},
      {"named at compile time, other object", bound(&a), "A", bound(&b), false},
      {"named at compile time, other member", bound(&a), "A", Handler::Bound<&Listener::OnOtherLift>(&a), false},
      {"named at compile time, derived and base pointer", bound(&derived), "X",
       {static_cast<Listener*>(&derived), &Listener::OnLiftEvent}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cases whose handlers differ leave theirs registered, and it would otherwise be counted in
    // the next case.
    EventManager::ResetForTests();
    EventManager::RegisterHandler(c.registered);
    EXPECT_THAT(SendLift(), ElementsAre(c.calls));
    EventManager::UnregisterHandler(c.unregistered);
    // An unequal handler removes nothing, so the registered one remains and the count is 1.
    EXPECT_EQ(HandlerCount<LiftEvent>(), c.removed ? 0u : 1u);
    // The equality operator must agree with the match the bus makes when it unregisters.
    EXPECT_EQ(c.registered == c.unregistered, c.removed);
  }
}

// A plain function carries no object, so its log has to be reached through a global. It must be
// set before a send and is cleared at the end, as the log belongs to the fixture.
Calls* freeFunctionCalls = nullptr;
void OnLiftFree(const std::shared_ptr<LiftEvent>& liftEvent) {
  freeFunctionCalls->push_back("free " + std::to_string(liftEvent->screw()));
}
void OnLiftByReference(const LiftEvent& liftEvent) {
  freeFunctionCalls->push_back("by reference " + std::to_string(liftEvent.screw()));
}

TEST_F(EventBusTest, PlainFunctionsAreHandlersEqualByFunction) {
  freeFunctionCalls = &calls;
  EventManager::RegisterHandler(EventHandler<LiftEvent>(&OnLiftFree));
  // Equal to the handler before it, so three registrations make two entries. The by-reference one
  // is the newest and runs first.
  EventManager::RegisterHandler(EventHandler<LiftEvent>(&OnLiftFree));
  EventManager::RegisterHandler(EventHandler<LiftEvent>(&OnLiftByReference));
  EXPECT_THAT(SendLift(7), ElementsAre("by reference 7", "free 7"));
  // A handler built afresh from the same function is enough to remove the registered one.
  EventManager::UnregisterHandler(EventHandler<LiftEvent>(&OnLiftFree));
  EXPECT_THAT(SendLift(8), ElementsAre("by reference 8"));
  freeFunctionCalls = nullptr;
}

TEST_F(EventBusTest, AHandlerSeesOnlyEventsOfTheTypeItRegisteredFor) {
  Listener& a = listeners["A"];
  a.Register();
  int baseCalls = 0;
  struct BaseListener {
    int* count;
    void OnCustomEvent(const std::shared_ptr<CustomEvent>& /*anyEvent*/) { ++*count; }
  } baseListener{&baseCalls};
  // Handlers for CustomEvent are kept apart from those of LiftEvent and PlaceEvent, so neither
  // send below reaches this one and its count stays 0.
  EventManager::RegisterHandler<CustomEvent>(&baseListener, &BaseListener::OnCustomEvent);

  // The next send does not go through SendLift, so the log is cleared by hand.
  calls.clear();
  PlaceEvent::Create()->Send();
  EXPECT_THAT(calls, ElementsAre());
  EXPECT_THAT(SendLift(), ElementsAre("A"));
  EXPECT_EQ(baseCalls, 0);
}

TEST_F(EventBusTest, ASendInsideAHandlerFinishesBeforeTheOuterSendGoesOn) {
  Listener& a = listeners["A"];
  Listener& b = listeners["B"];
  Listener& x = listeners["C"];
  a.Register();
  b.Register();
  EventManager::RegisterHandler<PlaceEvent>(&x, &Listener::OnPlaceEvent);
  // The same object listens for both types through different members. For places it is newer than
  // C, so A:place comes before C:place.
  EventManager::RegisterHandler<PlaceEvent>(&a, &Listener::OnPlaceEvent);
  b.duringCall = [] { PlaceEvent::Create()->Send(); };
  EXPECT_THAT(SendLift(), ElementsAre("B", "A:place", "C:place", "A"));

  // The same type sent again from inside: the inner send runs everyone, the newcomer
  // registered just before it included, and the outer send then goes on with A.
  Listener& newcomer = listeners["D"];
  bool resent = false;
  b.duringCall = [&] {
    // Without the flag B would send again from each nested call and the recursion would not end.
    if (std::exchange(resent, true)) return;
    newcomer.Register();
    LiftEvent::Create(2)->Send();
  };
  // B starts the outer send, then D, B and A are the whole inner send, and the last A is the outer
  // one going on. D is not in the outer send, which began before it registered.
  EXPECT_THAT(SendLift(), ElementsAre("B", "D", "B", "A", "A"));
}

// The list is tidied only when the outermost send ends: tidied at the end of the inner one,
// it would move the handlers under the outer walk.
TEST_F(EventBusTest, AHandlerRemovedBeforeASendOfTheSameTypeInsideASendLeavesTheOuterWalkInPlace) {
  RegisterAll();
  bool resent = false;
  listeners["D"].duringCall = [&] {
    if (std::exchange(resent, true)) return;
    listeners["B"].Unregister();
    LiftEvent::Create(2)->Send();
  };
  // The outer send calls D, which removes B and sends again. The inner send gives D, C, A, and the
  // outer one then goes on with C and A. B is missing from both, though the outer send began while
  // it was still listed.
  EXPECT_THAT(SendLift(), ElementsAre("D", "D", "C", "A", "C", "A"));
  EXPECT_THAT(SendLift(), ElementsAre("D", "C", "A"));
  EXPECT_EQ(HandlerCount<LiftEvent>(), 3u);
}

TEST_F(EventBusTest, HandlersMayKeepTheEventAfterTheSend) {
  Listener& a = listeners["A"];
  Listener& b = listeners["B"];
  a.Register();
  b.Register();
  // Watches the event without owning it, so it expires as soon as the last listener lets go.
  std::weak_ptr<LiftEvent> first;
  {
    std::shared_ptr<LiftEvent> sent = LiftEvent::Create(5);
    first = sent;
    sent->Send();
  }
  // The sender's pointer ended with the block, so what keeps the event alive now is the listeners'
  // copies.
  ASSERT_FALSE(first.expired());
  EXPECT_EQ(a.kept, b.kept);
  EXPECT_EQ(a.kept->screw(), 5);

  LiftEvent::Create(6)->Send();  // both let go of the first event and keep the second
  EXPECT_TRUE(first.expired());
  EXPECT_EQ(a.kept->screw(), 6);
}

TEST_F(EventBusTest, AHandlerThatThrowsLeavesTheListWhole) {
  RegisterAll();
  listeners["C"].duringCall = [&] {
    // D has already run, so its removal is pending when the exception cuts the walk short before B
    // and A. The next send and the count of 3 show that the removal still took effect.
    listeners["D"].Unregister();
    throw std::runtime_error("handler failed");
  };
  EXPECT_THROW(SendLift(), std::runtime_error);
  // Cleared so that C does not throw again in the send that checks the list.
  listeners["C"].duringCall = nullptr;
  EXPECT_THAT(SendLift(), ElementsAre("C", "B", "A"));
  EXPECT_EQ(HandlerCount<LiftEvent>(), 3u);
}

// A handler that takes the event by reference, as the game's handlers do: it cannot keep it.
struct Reader {
  explicit Reader(Calls* calls) : calls(calls) {}
  Calls* calls;
  std::function<void()> duringCall;
  void OnLiftEvent(const LiftEvent& liftEvent) {
    calls->push_back("reader " + std::to_string(liftEvent.screw()));
    if (duringCall) duringCall();
  }
  // There is no matching unregister, so no lift may be sent between the end of a Reader and the
  // emptying of the bus.
  void Register() { EventManager::RegisterHandler<LiftEvent>(this, &Reader::OnLiftEvent); }
};

TEST_F(EventBusTest, AnEventNotOwnedBySharedPointerRefusesToSendItselfToAHandlerThatKeepsEvents) {
  Reader reader(&calls);
  reader.Register();
  listeners["A"].Register();
  LiftEvent onStack(3);
  // A's handler takes a shared pointer, which an event on the stack cannot supply. The reader
  // could have been served, yet it is not called either, because the whole send is refused.
  EXPECT_THROW(onStack.Send(), std::logic_error);
  EXPECT_TRUE(calls.empty());  // refused before any handler ran
}

// With no handler that could keep it, the event needs no owner to be delivered.
TEST_F(EventBusTest, AnEventNotOwnedBySharedPointerReachesHandlersThatOnlyReadIt) {
  Reader reader(&calls);
  reader.Register();
  LiftEvent onStack(3);
  onStack.Send();
  EXPECT_THAT(calls, ElementsAre("reader 3"));
}

TEST_F(EventBusTest, HandlersThatKeepTheEventGetItsOwnerAmongHandlersThatReadIt) {
  Reader reader(&calls);
  listeners["A"].Register();
  reader.Register();
  listeners["B"].Register();
  const std::shared_ptr<LiftEvent> sent = LiftEvent::Create(4);
  // Both ways of sending must give the keeping handlers the same owner that the test holds.
  const std::vector<std::pair<const char*, std::function<void()>>> sends = {
      {"the event sends itself", [&] { sent->Send(); }},
      {"the event handed over", [&] { VelkGames::EventExtensions::Send(sent); }},
  };
  for (const auto& [what, send] : sends) {
    SCOPED_TRACE(what);
    calls.clear();
    // Cleared so that a pointer kept from the first way of sending cannot satisfy the checks of
    // the second.
    listeners["A"].kept.reset();
    listeners["B"].kept.reset();
    send();
    EXPECT_THAT(calls, ElementsAre("B", "reader 4", "A"));
    EXPECT_EQ(listeners["A"].kept, sent);
    EXPECT_EQ(listeners["B"].kept, sent);
  }
}

// Whether a send needs an owner is settled as it begins, which is sound only because a
// handler registered during a send does not run in it.
TEST_F(EventBusTest, AKeepingHandlerRegisteredDuringASendOfReadersGetsTheOwnerFromTheNextSend) {
  Reader reader(&calls);
  // Runs again on the second send, where A is already registered and the repeat adds nothing.
  reader.duringCall = [&] { listeners["A"].Register(); };
  reader.Register();
  const std::shared_ptr<LiftEvent> sent = LiftEvent::Create(5);
  sent->Send();
  EXPECT_THAT(calls, ElementsAre("reader 5"));
  calls.clear();
  sent->Send();
  EXPECT_THAT(calls, ElementsAre("A", "reader 5"));
  EXPECT_EQ(listeners["A"].kept, sent);
}

TEST_F(EventBusTest, SendingAnEmptyEventIsReportedAndCallsNoHandler) {
  listeners["A"].Register();
  const eng::LogType filter = eng::Log::FilterLogType();
  // The filter and the listeners are state shared by the whole program. Both are put back before
  // the checks, since a failed ASSERT would leave the test early.
  eng::Log::SetFilterLogType(eng::LogType::Log);
  std::vector<std::string> errors;
  const int id = eng::Log::AddListener([&](eng::LogType type, const std::string& text) {
    if (type == eng::LogType::Error) errors.push_back(text);
  });
  // The type is spelled out because a bare nullptr gives the compiler nothing to deduce it from.
  EventManager::Send<LiftEvent>(nullptr);
  eng::Log::RemoveListener(id);
  eng::Log::SetFilterLogType(filter);
  EXPECT_TRUE(calls.empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], ::testing::HasSubstr("LiftEvent"));
}

// A component that listens while it is enabled, the way the game's components do.
class LiftListenerComponent : public eng::Component {
 public:
  int lifts = 0;

 protected:
  void OnEnable() override { RegisterEvents(); }
  void OnDisable() override { UnregisterEvents(); }

 private:
  // Called on each enable, so the matching call in OnDisable must remove the same member and
  // object, or the handler would outlive the component.
  void RegisterEvents() { EventManager::RegisterHandler<LiftEvent>(this, &LiftListenerComponent::OnLiftEvent); }
  void UnregisterEvents() { EventManager::UnregisterHandler<LiftEvent>(this, &LiftListenerComponent::OnLiftEvent); }
  void OnLiftEvent(const LiftEvent& /*liftEvent*/) { ++lifts; }
};

TEST_F(BusTest, AComponentEnabledDisabledAndEnabledAgainIsRegisteredOnce) {
  eng::HeadlessBackend backend;
  eng::Engine engine(backend);
  eng::GameObject* object = eng::GameObject::Create("listener");
  auto* component = object->AddComponent<LiftListenerComponent>();
  engine.Frame();
  object->SetActive(false);
  EXPECT_EQ(HandlerCount<LiftEvent>(), 0u);
  object->SetActive(true);
  EXPECT_EQ(HandlerCount<LiftEvent>(), 1u);
  LiftEvent::Create(1)->Send();
  EXPECT_EQ(component->lifts, 1);

  // Destroying an active object must also take its handler off the bus, or the send below would
  // call into a component that is gone.
  eng::DestroyImmediate(object);
  EXPECT_EQ(HandlerCount<LiftEvent>(), 0u);
  EXPECT_NO_THROW(LiftEvent::Create(2)->Send());
}

}  // namespace
}  // namespace VelkGames::Systems::EventSystem::testing
