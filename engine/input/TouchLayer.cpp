/*
 * Runs one frame of pointer events through fixed stages: clear last frame's marks, apply each
 * event, measure ages and taps, then call the subscribers. Finger records move between the
 * on-screen, lifted and spare lists as pointers, while the storage list owns them for good. The UI
 * event system is driven during the apply stage, so it has heard everything before a subscriber is
 * called.
 */
#include "engine/input/TouchLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Time.h"
#include "engine/core/Engine.h"
#include "engine/ui/UIRaycaster.h"

namespace eng {

namespace {
// Frame times add up in floats; a press of exactly the threshold must still count.
constexpr float kTapTimeTolerance = 1e-5f;

// The engine owns the installed hook; this flag lives inside the hook, so it expires with
// the engine and the layer never reaches into an engine that is gone.
std::weak_ptr<int>& InstalledHook() {
  static std::weak_ptr<int> hook;
  return hook;
}
}  // namespace

TouchLayer& TouchLayer::Get() {
  static TouchLayer layer;
  return layer;
}

// An equal engine address is not enough, since a new engine can be built where a dead one stood;
// the hook's flag must be alive too. Fingers dropped by a move get no up or tap report.
TouchLayer& TouchLayer::Install(Engine& engine) {
  TouchLayer& layer = Get();
  if (isInstalled() && layer.engine_ == &engine) return layer;
  Uninstall();
  layer.DropAll();
  auto alive = std::make_shared<int>(0);
  // The lambda captures the flag only to tie its lifetime to the hook's. The events go to the
  // layer through Get().
  layer.hookToken_ = engine.AddInputHook([alive](const std::vector<InputEvent>& events) { Get().Process(events); });
  layer.engine_ = &engine;
  InstalledHook() = alive;
  return layer;
}

void TouchLayer::Uninstall() {
  TouchLayer& layer = Get();
  // The flag is tested before the pointer is used, because engine_ keeps its old address after the
  // engine is destroyed.
  if (isInstalled()) layer.engine_->RemoveHook(layer.hookToken_);
  InstalledHook().reset();
  layer.engine_ = nullptr;
  layer.hookToken_ = 0;
}

bool TouchLayer::isInstalled() { return !InstalledHook().expired(); }

ListenerList<const Finger&>& TouchLayer::ListFor(Report report) {
  switch (report) {
    case Report::Down: return down_;
    case Report::Update: return update_;
    case Report::Tap: return tap_;
    case Report::Up: break;
  }
  return up_;
}

int TouchLayer::Subscribe(Report report, Callback callback) {
  const int listToken = ListFor(report).AddListener(std::move(callback));
  if (listToken == 0) return 0;
  // One run of tokens covers all four lists, and the map remembers which list each belongs to.
  // Counting starts at 1, so 0 can mean that nothing was subscribed.
  const int token = nextToken_++;
  tokens_[token] = {report, listToken};
  return token;
}

int TouchLayer::OnFingerDown(Callback callback) { return Get().Subscribe(Report::Down, std::move(callback)); }
int TouchLayer::OnFingerUpdate(Callback callback) { return Get().Subscribe(Report::Update, std::move(callback)); }
int TouchLayer::OnFingerTap(Callback callback) { return Get().Subscribe(Report::Tap, std::move(callback)); }
int TouchLayer::OnFingerUp(Callback callback) { return Get().Subscribe(Report::Up, std::move(callback)); }

bool TouchLayer::Unsubscribe(int token) {
  TouchLayer& layer = Get();
  auto it = layer.tokens_.find(token);
  if (it == layer.tokens_.end()) return false;
  layer.ListFor(it->second.report).RemoveListener(it->second.listToken);
  layer.tokens_.erase(it);
  return true;
}

float TouchLayer::tapThreshold() { return Get().tapThreshold_; }
void TouchLayer::setTapThreshold(float seconds) { Get().tapThreshold_ = std::max(seconds, 0.0f); }
float TouchLayer::swipeThreshold() { return Get().swipeThreshold_; }
// At 0 no finger can tap, because the distance strayed must be strictly less than this.
void TouchLayer::setSwipeThreshold(float pixels) { Get().swipeThreshold_ = std::max(pixels, 0.0f); }

Finger* TouchLayer::FindFinger(int index) const {
  for (Finger* f : onScreen_)
    if (f->index == index) return f;
  return nullptr;
}

void TouchLayer::Process(const std::vector<InputEvent>& events) {
  BeginFrame();
  for (const InputEvent& event : events) Apply(event);
  Classify(Time::unscaledTime());
  SendReports();
}

void TouchLayer::BeginFrame() {
  // Lifted records are recycled only now, a frame late, so references handed out with the up
  // report last until this input.
  for (Finger* f : wentUp_) {
    downTime_.erase(f);
    spare_.push_back(f);
  }
  wentUp_.clear();
  wentDown_.clear();
  for (Finger* f : onScreen_) {
    f->down = false;
    // Taken once per frame, so several moves add up to one delta: x going 100, 104, 110 within a
    // frame gives 10.
    f->lastScreenPosition = f->screenPosition;
    f->screenDelta = Vector2(0);
  }
}

void TouchLayer::Apply(const InputEvent& event) {
  Finger* finger = FindFinger(event.pointerId);
  switch (event.kind) {
    case InputEvent::Kind::Down:
      // A second down without an up means the platform lost the up: end the old touch.
      if (finger) Lift(*finger, finger->screenPosition, true);
      Touch(event);
      break;
    case InputEvent::Kind::Move:
      if (finger) {
        finger->screenPosition = event.position;
        finger->maxDistanceFromStart =
            std::max(finger->maxDistanceFromStart, glm::distance(event.position, finger->startScreenPosition));
      }
      break;
    case InputEvent::Kind::Up:
    case InputEvent::Kind::Cancel:
      if (finger) Lift(*finger, event.position, event.kind == InputEvent::Kind::Cancel);
      break;
  }
}

// Each record is allocated on its own, so growth of storage_ never moves one and the pointers in
// the lists and in downTime_ stay good.
Finger& TouchLayer::NewFinger() {
  if (!spare_.empty()) {
    Finger* f = spare_.back();
    spare_.pop_back();
    *f = Finger{};
    return *f;
  }
  storage_.push_back(std::make_unique<Finger>());
  return *storage_.back();
}

void TouchLayer::Touch(const InputEvent& event) {
  Finger& f = NewFinger();
  f.index = event.pointerId;
  f.screenPosition = f.lastScreenPosition = f.startScreenPosition = event.position;
  f.down = true;
  f.isOverGui = UIRaycaster::IsPointerOverUI(event.position);
  downTime_[&f] = Time::unscaledTime();
  onScreen_.push_back(&f);
  wentDown_.push_back(&f);
  eventSystem_.PointerDown(f.index, f.startScreenPosition);
}

// The lifting position counts towards the distance strayed, so a jump in the last event can rule
// out a tap. The finger leaves onScreen_ and gets no held report, but stays in wentDown_ if it
// also touched this frame.
void TouchLayer::Lift(Finger& finger, const Vector2& position, bool cancelled) {
  finger.screenPosition = position;
  finger.maxDistanceFromStart =
      std::max(finger.maxDistanceFromStart, glm::distance(position, finger.startScreenPosition));
  finger.up = true;
  finger.cancelled = cancelled;
  std::erase(onScreen_, &finger);
  wentUp_.push_back(&finger);
  if (cancelled) eventSystem_.PointerCancel(finger.index, position);
  else eventSystem_.PointerUp(finger.index, position);
}

void TouchLayer::Classify(double now) {
  auto age = [&](Finger* f) {
    f->screenDelta = f->screenPosition - f->lastScreenPosition;
    f->age = static_cast<float>(now - downTime_[f]);
  };
  for (Finger* f : onScreen_) age(f);
  for (Finger* f : wentUp_) {
    age(f);
    // With the default limits, a lift after 0.2 seconds that strayed 49 pixels is a tap; one that
    // strayed 50 is not.
    f->tapped = !f->cancelled && f->age <= tapThreshold_ + kTapTimeTolerance &&
                f->maxDistanceFromStart < swipeThreshold_;
  }
}

void TouchLayer::SendReports() {
  // Copies: a callback may install the layer elsewhere, which empties these lists.
  const std::vector<Finger*> downs = wentDown_, held = onScreen_, ups = wentUp_;
  for (Finger* f : downs) down_.Invoke(*f);
  for (Finger* f : held) update_.Invoke(*f);
  // The tap was settled before the reports began, so an up handler can already read it. The
  // records outlive the lists, which keeps the copied pointers usable.
  for (Finger* f : ups) {
    up_.Invoke(*f);
    if (f->tapped) tap_.Invoke(*f);
  }
}

// wentDown_ is cleared but not recycled: its fingers are also in onScreen_ or wentUp_, and a
// record put in spare_ twice would be handed to two fingers.
void TouchLayer::DropAll() {
  for (Finger* f : onScreen_) spare_.push_back(f);
  for (Finger* f : wentUp_) spare_.push_back(f);
  onScreen_.clear();
  wentUp_.clear();
  wentDown_.clear();
  downTime_.clear();
  eventSystem_.Clear();
}

}  // namespace eng
