#pragma once
// The frame loop. One frame: input, scene operations, starts, fixed steps (components, then
// the fixed-step hooks such as physics and triggers), Update, frame routines, tweens,
// LateUpdate, drawing, end-of-frame routines, deferred destroys.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/SceneManager.h"

namespace eng {

class Engine {
 public:
  explicit Engine(Backend& backend);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current() { return current_; }
  static SceneManager& Scenes() { return current_->scenes_; }

  void Frame();
  // Runs frames until the predicate holds; returns false when maxFrames ran out first.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
  void RunFrames(int frames);

  // Hooks for engine modules (physics, touch) that the core itself knows nothing about.
  using Hook = std::function<void()>;
  using InputHook = std::function<void(const std::vector<InputEvent>&)>;
  int AddInputHook(InputHook hook);
  int AddFixedStepHook(Hook hook);  // after the components' FixedUpdate, every fixed step
  int AddPreUpdateHook(Hook hook);  // after input and fixed steps, before Update
  int AddDrawHook(Hook hook);
  void RemoveHook(int token);

  // Application notices from the backend.
  // While the application is paused (sent to the background, its window hidden or
  // minimised) frames may go on, but time does not: no game or unscaled time passes, and
  // the time spent away is not counted when it resumes.
  void SendApplicationPause(bool paused);
  bool applicationPaused() const { return applicationPaused_; }
  void SendApplicationFocus(bool focused);
  // Sends the quit notice to every component and marks the engine as quitting.
  void Quit();
  bool isQuitting() const { return quitting_; }
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  Backend& backend() { return backend_; }

 private:
  template <class T> struct Hooked {
    int token;
    T fn;
  };
  void AdvanceClock();
  void RunFixedSteps();
  template <class F> void ForEachLiveComponent(F&& f);

  static inline Engine* current_ = nullptr;
  Backend& backend_;
  SceneManager scenes_;
  std::vector<InputEvent> input_;
  std::vector<Hooked<InputHook>> inputHooks_;
  std::vector<Hooked<Hook>> fixedHooks_, preUpdateHooks_, drawHooks_;
  int nextToken_ = 1;
  double lastRealTime_ = 0;
  double fixedAccumulator_ = 0;
  bool quitting_ = false;
  bool applicationPaused_ = false;
  bool quitRequested_ = false;
};

}  // namespace eng
