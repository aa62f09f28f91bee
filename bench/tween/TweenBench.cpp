// Cost of the tween engine per frame: nanoseconds per active float tween, against a plain
// loop that does the same blending through the same kind of setter, and the heap
// allocations a frame makes once the game is in its steady state (none is the goal).

#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// Counting replacements of the global allocation functions. They pair malloc with free by
// design, which GCC cannot see through when it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Tween;
using eng::Tweens;

constexpr float kFrame = 1.0f / 60.0f;

// Reports per-tween time and the allocations of the timed frames.
class FrameCounters {
 public:
  explicit FrameCounters(benchmark::State& state) : state_(state), before_(g_allocations.load()) {}
  void Report(int tweens) {
    const long long made = g_allocations.load() - before_;
    // Seconds per tween per frame (shown with an "n" for nanoseconds).
    state_.counters["per_tween"] = benchmark::Counter(
        static_cast<double>(tweens), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state_.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state_.iterations()));
    state_.SetItemsProcessed(state_.iterations() * tweens);
  }

 private:
  benchmark::State& state_;
  long long before_;
};

Tween FloatTween(std::vector<float>& values, int index, float duration) {
  float* value = &values[static_cast<size_t>(index)];
  return Tweens::To<float>([value] { return *value; }, [value](float v) { *value = v; }, 100.0f, duration);
}

// Endless yoyo float tweens: every one active every frame.
void BM_FloatTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Tweens::ResetForTests();
  Tweens::SetCapacity(count, 0);
  std::vector<float> values(static_cast<size_t>(count), 0.0f);
  for (int i = 0; i < count; ++i) FloatTween(values, i, 1.0f + 0.001f * static_cast<float>(i)).SetLoops(-1, LoopType::Yoyo);
  for (int i = 0; i < 3; ++i) Tweens::Update(kFrame, kFrame);  // past the start-up frame
  FrameCounters counters(state);
  for (auto _ : state) {
    Tweens::Update(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  counters.Report(count);
  Tweens::ResetForTests();
}
BENCHMARK(BM_FloatTweens)->Arg(100)->Arg(1000)->Arg(10000);

// The peer: the same eased blend and std::function setter in a bare loop, no engine.
void BM_NaiveFloatLoop(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  struct Plain {
    float position, duration, start, change;
    std::function<void(float)> set;
  };
  std::vector<float> values(static_cast<size_t>(count), 0.0f);
  std::vector<Plain> tweens;
  for (int i = 0; i < count; ++i) {
    float* value = &values[static_cast<size_t>(i)];
    tweens.push_back({0, 1.0f + 0.001f * static_cast<float>(i), 0, 100, [value](float v) { *value = v; }});
  }
  FrameCounters counters(state);
  for (auto _ : state) {
    for (Plain& t : tweens) {
      t.position = std::fmod(t.position + kFrame, t.duration);
      t.set(t.start + t.change * eng::EaseEvaluate(Ease::OutQuad, t.position / t.duration));
    }
    benchmark::DoNotOptimize(values.data());
  }
  counters.Report(count);
}
BENCHMARK(BM_NaiveFloatLoop)->Arg(100)->Arg(1000)->Arg(10000);

// Steady state with churn: short tweens that each start their successor when they finish,
// so records are killed, collected and reused every frame.
void BM_FloatTweenChurn(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Tweens::ResetForTests();
  Tweens::SetCapacity(count * 2, 0);
  std::vector<float> values(static_cast<size_t>(count), 0.0f);
  std::function<void(int)> start = [&](int index) {
    FloatTween(values, index, 0.1f).OnComplete([&start, index] { start(index); });
  };
  for (int i = 0; i < count; ++i) start(i);
  for (int i = 0; i < 30; ++i) Tweens::Update(kFrame, kFrame);
  FrameCounters counters(state);
  for (auto _ : state) {
    Tweens::Update(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  counters.Report(count);
  Tweens::ResetForTests();
}
BENCHMARK(BM_FloatTweenChurn)->Arg(100)->Arg(1000);

// Sequences of three steps (a move, a joined fade, a callback), restarted when they end:
// the shape of the game's window and screw animations.
void BM_SequenceChurn(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Tweens::ResetForTests();
  Tweens::SetCapacity(count * 6, count * 2);
  std::vector<float> values(static_cast<size_t>(count) * 2, 0.0f);
  long long callbacks = 0;
  std::function<void(int)> start = [&](int index) {
    eng::Sequence sequence = Tweens::Sequence();
    sequence.Append(FloatTween(values, index * 2, 0.2f))
        .Join(FloatTween(values, index * 2 + 1, 0.1f))
        .AppendCallback([&callbacks] { ++callbacks; })
        .OnComplete([&start, index] { start(index); });
  };
  for (int i = 0; i < count; ++i) start(i);
  for (int i = 0; i < 30; ++i) Tweens::Update(kFrame, kFrame);
  FrameCounters counters(state);
  for (auto _ : state) {
    Tweens::Update(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  counters.Report(count);
  benchmark::DoNotOptimize(callbacks);
  Tweens::ResetForTests();
}
BENCHMARK(BM_SequenceChurn)->Arg(100)->Arg(1000);

}  // namespace
