/*
 * Steps the game one frame at a time: the clock moves first, and the later stages work from its
 * deltas. The constructor makes this engine the current one and resets the shared clock and world;
 * the destructor unloads scenes and stops what still runs. Modules join in through token-keyed
 * hook lists, called in the order of registration. Application notices go out separately, through
 * ForEachLiveComponent.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/RoutineWorld.h"
#include "engine/tween/Tweens.h"

namespace eng {

Engine::Engine(Backend& backend) : backend_(backend) {
  current_ = this;
  Time::Reset();
  World::Reset();
  Tweens::SetWarningHandler([](std::string_view message) { Log::Warning(message); });
  lastRealTime_ = backend_.RealTime();
}

Engine::~Engine() {
  scenes_.UnloadEverything();
  World::FlushDestroys();
  RoutineScheduler::StopAll();
  Tweens::KillAll(false);
  World::Reset();
  // Cleared last, because code run by the teardown above may still call Engine::Scenes(), which
  // dereferences current_.
  current_ = nullptr;
}

void Engine::AdvanceClock() {
  TimeState& t = Time::State();
  const double now = backend_.RealTime();
  const double raw = std::max(0.0, now - lastRealTime_);
  lastRealTime_ = now;
  // A long stall is cut short: with a maximumDeltaTime of 0.1, a 2 second hitch moves the game by
  // 0.1. A clock that steps backwards already gave 0 through the max above.
  const float unscaled = applicationPaused_ ? 0.0f : static_cast<float>(std::min<double>(raw, t.maximumDeltaTime));
  t.frameCount += 1;
  t.unscaledDeltaTime = unscaled;
  t.deltaTime = unscaled * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += unscaled;
  t.realtimeSinceStartup = now;
}

void Engine::RunFixedSteps() {
  TimeState& t = Time::State();
  fixedAccumulator_ += t.deltaTime;
  // A hair of tolerance so 50 steps a second stay 50 whatever the frame rate's rounding.
  const double step = t.fixedDeltaTime;
  // With a step of 0.02 and a delta of 0.05, two steps run and 0.01 is carried to the next frame.
  // A step of zero would never drain the accumulator, hence the first test.
  while (step > 0 && fixedAccumulator_ + 1e-7 >= step) {
    fixedAccumulator_ -= step;
    t.inFixedStep = true;
    t.fixedTime += step;
    World::FixedUpdateAll();
    for (size_t i = 0; i < fixedHooks_.size(); ++i) fixedHooks_[i].fn();
    t.inFixedStep = false;
  }
}

void Engine::Frame() {
  AdvanceClock();
  input_.clear();
  backend_.PollEvents(*this, input_);
  for (size_t i = 0; i < inputHooks_.size(); ++i) inputHooks_[i].fn(input_);
  scenes_.AdvanceOperations();
  World::RunPendingStarts();
  RunFixedSteps();
  // Repeated so that starts queued during the fixed steps run before this frame's Update.
  World::RunPendingStarts();
  for (size_t i = 0; i < preUpdateHooks_.size(); ++i) preUpdateHooks_[i].fn();
  World::UpdateAll();
  RoutineWorld::TickFrame();
  Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime());
  World::LateUpdateAll();
  for (size_t i = 0; i < drawHooks_.size(); ++i) drawHooks_[i].fn();
  backend_.Draw(*this);
  RoutineWorld::TickEndOfFrame();
  World::FlushDestroys();
  backend_.EndFrame(*this);
}

bool Engine::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frame();
  }
  // Checked once more so that a condition met by the last allowed frame still counts.
  return done();
}

void Engine::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

int Engine::AddInputHook(InputHook hook) {
  inputHooks_.push_back({nextToken_, std::move(hook)});
  return nextToken_++;
}
int Engine::AddFixedStepHook(Hook hook) {
  fixedHooks_.push_back({nextToken_, std::move(hook)});
  return nextToken_++;
}
int Engine::AddPreUpdateHook(Hook hook) {
  preUpdateHooks_.push_back({nextToken_, std::move(hook)});
  return nextToken_++;
}
int Engine::AddDrawHook(Hook hook) {
  drawHooks_.push_back({nextToken_, std::move(hook)});
  return nextToken_++;
}

// The four lists draw tokens from one counter, so a token matches at most one hook and an unknown
// one removes nothing.
void Engine::RemoveHook(int token) {
  auto drop = [&](auto& list) { std::erase_if(list, [&](auto& h) { return h.token == token; }); };
  drop(inputHooks_);
  drop(fixedHooks_);
  drop(preUpdateHooks_);
  drop(drawHooks_);
}

template <class F> void Engine::ForEachLiveComponent(F&& f) {
  // Collect first: a handler may create or destroy objects.
  std::vector<Ref<Component>> targets;
  for (Scene* scene : scenes_.AllLiveScenes())
    for (GameObject* root : scene->GetRootGameObjects())
      root->Walk([&](GameObject& go) {
        if (!go.activeInHierarchy()) return false;
        for (auto& c : go.components())
          if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
        return true;
      });
  // Each handle is read just before its call, so a component destroyed by an earlier handler is
  // skipped.
  for (auto& ref : targets)
    if (Component* c = ref.get()) f(c);
}

void Engine::SendApplicationPause(bool paused) {
  if (applicationPaused_ && !paused) lastRealTime_ = backend_.RealTime();  // the time away is not counted
  applicationPaused_ = paused;
  ForEachLiveComponent([&](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
  ForEachLiveComponent([&](Component* c) { c->OnApplicationFocus(focused); });
}

void Engine::Quit() {
  if (quitting_) return;
  // Set before the notices go out, so a handler that calls Quit again returns at once instead of
  // recursing.
  quitting_ = true;
  ForEachLiveComponent([](Component* c) { c->OnApplicationQuit(); });
}

}  // namespace eng
