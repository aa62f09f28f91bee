/*
 * Turns each call on a handle into a read or change of the pooled record behind it, looked up
 * afresh every time. Queries go through Live, changes through Changing, and changes a sequence
 * must not see through Unplaced; all three give null for a dead handle, which makes the call a
 * no-op or an idle answer. Kill, Complete, Restart and Goto are passed on to TweenManager, which
 * turns away nested tweens itself.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {

const TweenRecord* Live(const Tween& handle) { return TweenManager::Instance().Find(handle); }

// The record of a live tween about to be changed. A change may break what the quick frame
// copied or assumed, so the tween leaves the quick way until its next full frame.
TweenRecord* Changing(const Tween& handle) {
  TweenRecord* record = TweenManager::Instance().Find(handle);
  if (record != nullptr) record->DropQuickFrame();
  return record;
}

// Timing that shapes a sequence's layout is fixed once the tween is in one.
TweenRecord* Unplaced(const Tween& handle) {
  // The quick frame is dropped before the nested test. Dead and nested both come back as null, so
  // callers need one check.
  TweenRecord* record = Changing(handle);
  return record != nullptr && !record->nested ? record : nullptr;
}

}  // namespace

Tween& Tween::SetId(const void* id) {
  if (TweenRecord* record = Changing(*this)) record->id = id;
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (TweenRecord* record = Changing(*this)) record->target = target;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  TweenRecord* record = Unplaced(*this);
  // The delay can still change while it is running, and the time already waited is kept: with 1.5
  // s waited of 2, setting 1 lets the next update play, starting with the 0.5 s overshoot plus
  // that frame.
  if (record != nullptr && !record->started && !record->delayDone) {
    record->delay = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
  }
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenRecord* record = Changing(*this)) record->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenRecord* record = Unplaced(*this)) {
    // Every negative count becomes -1 and 0 becomes 1, so the rest of the engine never meets a
    // zero count from here.
    record->loops = loops < 0 ? -1 : std::max(loops, 1);
    record->loopType = type;
  }
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  TweenRecord* record = Unplaced(*this);
  // Startup reads the flag once, to turn the speed into a duration, so a later change would come
  // too late. Sequences are left out because they have no distance to divide by a speed.
  if (record != nullptr && !record->started && record->kind == RecordKind::Tweener) record->speedBased = speedBased;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  TweenRecord* record = Changing(*this);
  if (record != nullptr && !record->started) record->relative = relative;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (TweenRecord* record = Changing(*this)) record->unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetLink(std::function<bool()> alive) {
  // The quick frame does not ask the link. Changing drops it, and ArmQuickFrame refuses a record
  // with a link, so the next update reaches the check.
  if (TweenRecord* record = Changing(*this)) record->link = std::move(alive);
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  if (TweenRecord* record = Changing(*this)) record->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  // ArmQuickFrame copies whether an onUpdate exists, so a callback added or cleared here counts
  // only because the quick frame is dropped first.
  if (TweenRecord* record = Changing(*this)) record->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (TweenRecord* record = Changing(*this)) record->onStepComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenRecord* record = Changing(*this)) record->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (TweenRecord* record = Changing(*this)) record->onKill = std::move(callback);
  return *this;
}

bool Tween::IsActive() const { return Live(*this) != nullptr; }

bool Tween::IsPlaying() const {
  const TweenRecord* record = Live(*this);
  return record != nullptr && record->playing;
}

float Tween::Elapsed(bool includeLoops) const {
  const TweenRecord* record = Live(*this);
  if (record == nullptr) return 0;
  if (includeLoops || record->duration <= 0) return record->position;
  // The end needs its own case, since the remainder there would be 0. With three loops of 2 s,
  // position 5 gives 1, but position 6 gives the full 2.
  if (record->position >= record->TotalDuration()) return record->duration;
  return record->position - std::floor(record->position / record->duration) * record->duration;
}

float Tween::Duration(bool includeLoops) const {
  const TweenRecord* record = Live(*this);
  // Until a speed-based tween starts, its duration field holds the speed, which must not be
  // reported as seconds.
  if (record == nullptr || (record->speedBased && !record->started)) return 0;
  return includeLoops ? record->TotalDuration() : record->duration;
}

float Tween::ElapsedPercentage(bool includeLoops) const {
  const TweenRecord* record = Live(*this);
  if (record == nullptr) return 0;
  // An endless tween has no overall end; its progress is that of the current loop.
  if (record->Endless()) includeLoops = false;
  const float length = Duration(includeLoops);
  // Covers zero-length tweens and speed-based ones that have not started, and keeps the division
  // below from dividing by zero.
  if (length <= 0) return record->completed ? 1.0f : 0.0f;
  return std::clamp(Elapsed(includeLoops) / length, 0.0f, 1.0f);
}

int Tween::CompletedLoops() const {
  const TweenRecord* record = Live(*this);
  if (record == nullptr) return 0;
  // Without a length there is nothing to divide, so such a tween has finished either none of its
  // loops or all of them.
  if (record->duration <= 0) return record->completed ? std::max(record->loops, 1) : 0;
  const float loops = std::floor(record->position / record->duration);
  if (record->loops > 0) return std::min(static_cast<int>(loops), record->loops);
  return static_cast<int>(std::min(loops, static_cast<float>(std::numeric_limits<int>::max())));
}

void Tween::Kill(bool complete) {
  if (TweenRecord* record = Changing(*this)) TweenManager::Instance().Kill(*record, complete);
}

void Tween::Complete(bool withCallbacks) {
  if (TweenRecord* record = Changing(*this)) TweenManager::Instance().Complete(*record, withCallbacks);
}

void Tween::Pause() {
  // The quick frame does not test playing, so the pause takes hold because Unplaced dropped it. A
  // nested tween is refused: its sequence plays it without looking at this flag.
  if (TweenRecord* record = Unplaced(*this)) record->playing = false;
}

void Tween::Play() {
  if (TweenRecord* record = Unplaced(*this)) record->playing = true;
}

void Tween::Restart() {
  if (TweenRecord* record = Changing(*this)) TweenManager::Instance().Restart(*record);
}

void Tween::Goto(float seconds, bool andPlay) {
  if (TweenRecord* record = Changing(*this)) TweenManager::Instance().Goto(*record, seconds, andPlay);
}

}  // namespace eng
