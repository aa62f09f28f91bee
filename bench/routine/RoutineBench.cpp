// Cost of resuming routines each frame, and heap allocations per frame once routines are
// running (counted with the global operator new below). A plain list of per-frame
// callbacks is the peer: what the same work costs without coroutines.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include "engine/base/Time.h"
#include "engine/routine/Routine.h"

namespace {

std::atomic<long long> allocations{0};

}  // namespace

// malloc and free on both sides; GCC cannot see that the pairs match once it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

using namespace eng;

Routine EveryFrame(long long& work) {
  for (;;) {
    ++work;
    co_await NextFrame{};
  }
}

// One of each common wait in turn, each of which suspends once.
Routine MixedWaits(long long& work) {
  bool flip = false;
  for (;;) {
    co_await NextFrame{};
    ++work;
    co_await Seconds{0};
    ++work;
    co_await Until{[&flip] { return flip = !flip; }};  // false when awaited, true at the tick
    ++work;
    co_await EndOfFrame{};
    ++work;
  }
}

void RunFrame() {
  ++Time::State().frameCount;
  Time::State().time += 1.0 / 60;
  RoutineWorld::TickFrame();
  RoutineWorld::TickEndOfFrame();
}

// Elapsed time over resumptions (an inverted rate), shown in seconds with an SI prefix.
void ReportPerResumption(benchmark::State& state, long long resumptions) {
  state.counters["time_per_resume"] =
      benchmark::Counter(static_cast<double>(resumptions), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void CountAllocationsPerFrame(benchmark::State& state, long long before, long long frames) {
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
}

template <Routine (*Make)(long long&)>
void BM_Routines(benchmark::State& state) {
  Time::Reset();
  RoutineWorld::ResetForTests();
  long long work = 0;
  const int count = static_cast<int>(state.range(0));
  RoutineRunner runner;
  for (int i = 0; i < count; ++i) runner.Start(Make(work));
  for (int i = 0; i < 8; ++i) RunFrame();  // queues reach their working size

  const long long workBefore = work;
  const long long allocationsBefore = allocations.load();
  for (auto _ : state) RunFrame();
  CountAllocationsPerFrame(state, allocationsBefore, state.iterations());
  ReportPerResumption(state, work - workBefore);
  runner.StopAll();
}

void BM_RoutinesWaitingNextFrame(benchmark::State& state) { BM_Routines<EveryFrame>(state); }
void BM_RoutinesCyclingWaitKinds(benchmark::State& state) { BM_Routines<MixedWaits>(state); }

void BM_PeerCallbackList(benchmark::State& state) {
  long long work = 0;
  std::vector<std::function<void()>> callbacks(static_cast<std::size_t>(state.range(0)), [&work] { ++work; });
  const long long allocationsBefore = allocations.load();
  for (auto _ : state) {
    for (auto& callback : callbacks) callback();
    benchmark::DoNotOptimize(work);
  }
  CountAllocationsPerFrame(state, allocationsBefore, state.iterations());
  ReportPerResumption(state, work);
}

}  // namespace

BENCHMARK(BM_RoutinesWaitingNextFrame)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RoutinesCyclingWaitKinds)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PeerCallbackList)->Arg(100)->Arg(1000)->Arg(10000);
