// The cost of one handler call on a send, with 1, 10 and 100 handlers, for the event bus
// (its members named at compile time, as the game registers them, and given at run time)
// and, side by side, a plain list of std::function and boost::signals2 (single-threaded,
// with a dummy mutex, and with its default mutex). The bus is measured with handlers that
// take the event by reference, as every handler of the game does, and with handlers that
// keep it (take it as a shared pointer, as the event awaiters do).
#include <benchmark/benchmark.h>

#include <boost/signals2/dummy_mutex.hpp>
#include <boost/signals2/signal.hpp>
#include <boost/signals2/signal_type.hpp>

#include <functional>
#include <memory>
#include <vector>

#include "game/framework/events/Event.h"
#include "game/framework/events/EventManager.h"

namespace {

using VelkGames::Systems::EventSystem::Event;
using VelkGames::Systems::EventSystem::EventManager;

class ScoreEvent : public Event<ScoreEvent> {
 public:
  static std::shared_ptr<ScoreEvent> Create(int points) { return std::make_shared<ScoreEvent>(points); }
  explicit ScoreEvent(int points) : points_(points) {}
  int points() const { return points_; }

 private:
  int points_;
};

struct Counter {
  long long total = 0;
  void OnScoreEvent(const ScoreEvent& scoreEvent) { total += scoreEvent.points(); }
  void OnScoreEventKept(const std::shared_ptr<ScoreEvent>& scoreEvent) { total += scoreEvent->points(); }
};

// Handlers as the game registers them: the member named at compile time.
template <auto Member>
std::vector<Counter> RegisteredCounters(int count) {
  EventManager::ResetForTests();
  std::vector<Counter> counters(static_cast<std::size_t>(count));
  for (Counter& counter : counters) EventManager::RegisterHandler<ScoreEvent, Member>(&counter);
  return counters;
}

// Handlers whose member is given at run time: a send calls through the member pointer.
std::vector<Counter> RuntimeMemberCounters(int count) {
  EventManager::ResetForTests();
  std::vector<Counter> counters(static_cast<std::size_t>(count));
  for (Counter& counter : counters) EventManager::RegisterHandler<ScoreEvent>(&counter, &Counter::OnScoreEvent);
  return counters;
}

void ReportPerHandler(benchmark::State& state, int handlers) {
  state.counters["per_handler"] = benchmark::Counter(static_cast<double>(state.iterations()) * handlers,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// An event sends itself (`event->Send()`), as the game's senders do.
void SelfSend(benchmark::State& state, std::vector<Counter> counters) {
  const std::shared_ptr<ScoreEvent> scoreEvent = ScoreEvent::Create(1);
  for (auto _ : state) {
    scoreEvent->Send();
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(counters.front().total);
  ReportPerHandler(state, static_cast<int>(counters.size()));
  EventManager::ResetForTests();
}
void EventBus(benchmark::State& state) {
  SelfSend(state, RegisteredCounters<&Counter::OnScoreEvent>(static_cast<int>(state.range(0))));
}
void EventBusRuntimeMember(benchmark::State& state) {
  SelfSend(state, RuntimeMemberCounters(static_cast<int>(state.range(0))));
}
// A handler that keeps events makes each send take a shared pointer to the event once.
void EventBusKeepingHandlers(benchmark::State& state) {
  SelfSend(state, RegisteredCounters<&Counter::OnScoreEventKept>(static_cast<int>(state.range(0))));
}

// The whole of a game's send: a fresh event made by Create, then sent.
void EventBusWithFreshEvent(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<Counter> counters = RegisteredCounters<&Counter::OnScoreEvent>(count);
  for (auto _ : state) {
    ScoreEvent::Create(1)->Send();
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(counters.front().total);
  ReportPerHandler(state, count);
  EventManager::ResetForTests();
}

// The bus handed the event's shared pointer: EventExtensions::Send(event), to handlers
// that keep it.
void EventBusDirectSend(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<Counter> counters = RegisteredCounters<&Counter::OnScoreEventKept>(count);
  const std::shared_ptr<ScoreEvent> scoreEvent = ScoreEvent::Create(1);
  for (auto _ : state) {
    VelkGames::EventExtensions::Send(scoreEvent);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(counters.front().total);
  ReportPerHandler(state, count);
  EventManager::ResetForTests();
}
void PlainFunctionList(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<Counter> counters(static_cast<std::size_t>(count));
  std::vector<std::function<void(const std::shared_ptr<ScoreEvent>&)>> handlers;
  for (Counter& counter : counters) {
    handlers.emplace_back([&counter](const std::shared_ptr<ScoreEvent>& e) { counter.OnScoreEventKept(e); });
  }
  const std::shared_ptr<ScoreEvent> scoreEvent = ScoreEvent::Create(1);
  for (auto _ : state) {
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) (*it)(scoreEvent);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(counters.front().total);
  ReportPerHandler(state, count);
}

// The same list holding what the bus holds: an object and a member function chosen at run
// time, which is what lets a handler be found again by equality.
void PlainFunctionListOfMembers(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<Counter> counters(static_cast<std::size_t>(count));
  std::vector<std::function<void(const std::shared_ptr<ScoreEvent>&)>> handlers;
  auto member = &Counter::OnScoreEventKept;
  benchmark::DoNotOptimize(member);
  for (Counter& counter : counters) {
    handlers.emplace_back([&counter, member](const std::shared_ptr<ScoreEvent>& e) { (counter.*member)(e); });
  }
  const std::shared_ptr<ScoreEvent> scoreEvent = ScoreEvent::Create(1);
  for (auto _ : state) {
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) (*it)(scoreEvent);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(counters.front().total);
  ReportPerHandler(state, count);
}

template <class Signal>
void Signals2(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<Counter> counters(static_cast<std::size_t>(count));
  Signal signal;
  for (Counter& counter : counters) {
    signal.connect([&counter](const std::shared_ptr<ScoreEvent>& e) { counter.OnScoreEventKept(e); });
  }
  const std::shared_ptr<ScoreEvent> scoreEvent = ScoreEvent::Create(1);
  for (auto _ : state) {
    signal(scoreEvent);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(counters.front().total);
  ReportPerHandler(state, count);
}

using Signature = void(const std::shared_ptr<ScoreEvent>&);
using SingleThreadedSignal = boost::signals2::signal_type<
    Signature, boost::signals2::keywords::mutex_type<boost::signals2::dummy_mutex>>::type;
using DefaultSignal = boost::signals2::signal<Signature>;

void Signals2SingleThreaded(benchmark::State& state) { Signals2<SingleThreadedSignal>(state); }
void Signals2Default(benchmark::State& state) { Signals2<DefaultSignal>(state); }

BENCHMARK(EventBus)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(EventBusRuntimeMember)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(EventBusKeepingHandlers)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(EventBusDirectSend)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(PlainFunctionList)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(PlainFunctionListOfMembers)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(Signals2SingleThreaded)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(Signals2Default)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(EventBusWithFreshEvent)->Arg(1)->Arg(10)->Arg(100);

}  // namespace
