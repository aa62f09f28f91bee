#pragma once
// The touch layer: turns the backend's pointer events into fingers and reports them.
// Mouse and touches are treated alike (the mouse is pointer 0). Each frame, after the
// backend's input arrives, the layer reports in this order:
//   1. down  - every finger that touched the screen this frame;
//   2. held  - every finger still on the screen (the frame it went down included);
//   3. up    - every finger that lifted or was cancelled this frame, each followed by
//      tap   - when it lifted within tapThreshold seconds of touching and never strayed
//              swipeThreshold pixels or more from where it went down.
// A finger that touches and lifts between two frames is reported down, up and tap.
//
// Whether a finger is over the user interface is decided by the UI raycast at the moment
// it goes down. Fingers also drive the UI event system: down presses the element under
// it, up releases (and clicks) it. The UI hears each event as it arrives, in the order the
// platform sent them, before the layer's reports of the frame.
//
// Subscriptions live with the layer for the whole process, installed or not, so systems
// may subscribe before the layer is installed. A callback may unsubscribe (itself or
// others) during a report; one subscribed during a report hears from the next one on.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/input/Finger.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ListenerList.h"

namespace eng {

class Engine;

class TouchLayer {
 public:
  using Callback = std::function<void(const Finger&)>;

  // Hooks the layer into the engine's input phase (once per engine; installing again on a
  // new engine moves it there, dropping fingers held on the old one).
  static TouchLayer& Install(Engine& engine);
  static void Uninstall();
  static bool isInstalled();
  static TouchLayer& Get();

  static int OnFingerDown(Callback callback);
  static int OnFingerUpdate(Callback callback);
  static int OnFingerTap(Callback callback);
  static int OnFingerUp(Callback callback);
  // Returns false for a token that is not subscribed.
  static bool Unsubscribe(int token);

  // Seconds; taps must lift within it. Negative values count as 0.
  static float tapThreshold();
  static void setTapThreshold(float seconds);
  // Pixels; taps must stray less than this. Negative values count as 0.
  static float swipeThreshold();
  static void setSwipeThreshold(float pixels);

  // Fingers on the screen now, in the order they went down.
  const std::vector<Finger*>& fingers() const { return onScreen_; }
  Finger* FindFinger(int index) const;
  EventSystem& eventSystem() { return eventSystem_; }

  // One frame of input; the engine hook calls it. Tools may feed it directly.
  void Process(const std::vector<InputEvent>& events);

 private:
  enum class Report { Down, Update, Tap, Up };
  TouchLayer() = default;
  ListenerList<const Finger&>& ListFor(Report report);
  int Subscribe(Report report, Callback callback);

  void BeginFrame();
  void Apply(const InputEvent& event);
  void Touch(const InputEvent& event);
  void Lift(Finger& finger, const Vector2& position, bool cancelled);
  void Classify(double now);
  void SendReports();
  Finger& NewFinger();
  void DropAll();

  Engine* engine_ = nullptr;
  int hookToken_ = 0;
  float tapThreshold_ = 0.2f;
  float swipeThreshold_ = 50;

  std::vector<std::unique_ptr<Finger>> storage_;  // every record ever made; never shrinks
  std::vector<Finger*> spare_;
  std::vector<Finger*> onScreen_;
  std::vector<Finger*> wentDown_;
  std::vector<Finger*> wentUp_;
  std::map<const Finger*, double> downTime_;

  EventSystem eventSystem_;
  ListenerList<const Finger&> down_, update_, tap_, up_;
  struct TokenEntry {
    Report report;
    int listToken;
  };
  std::map<int, TokenEntry> tokens_;
  int nextToken_ = 1;
};

}  // namespace eng
