/*
 * Resolves the handle on every call and passes the step to the TweenManager singleton, which
 * checks it and lays it out. The methods differ mainly in the time they hand over: the current
 * end, the last insert time or the caller's own. A dead handle resolves to null, so the step is
 * dropped and the chain carries on.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

namespace eng {

Sequence& Sequence::Append(Tween tween) {
  TweenManager& manager = TweenManager::Instance();
  if (TweenRecord* sequence = manager.Find(*this)) manager.AddTween(*sequence, tween, sequence->duration);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  TweenManager& manager = TweenManager::Instance();
  // lastInsertTime is a start time, and intervals appended later leave it alone: after a 2 s tween
  // placed at 0 and a 1 s interval, Join starts at 0 while Append would start at 3.
  if (TweenRecord* sequence = manager.Find(*this)) manager.AddTween(*sequence, tween, sequence->lastInsertTime);
  return *this;
}

Sequence& Sequence::Insert(float atTime, Tween tween) {
  TweenManager& manager = TweenManager::Instance();
  if (TweenRecord* sequence = manager.Find(*this)) manager.AddTween(*sequence, tween, atTime);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  TweenManager& manager = TweenManager::Instance();
  if (TweenRecord* sequence = manager.Find(*this)) manager.AppendInterval(*sequence, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  TweenManager& manager = TweenManager::Instance();
  if (TweenRecord* sequence = manager.Find(*this)) manager.PrependInterval(*sequence, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  TweenManager& manager = TweenManager::Instance();
  if (TweenRecord* sequence = manager.Find(*this)) {
    manager.AddCallback(*sequence, sequence->duration, std::move(callback));
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
  TweenManager& manager = TweenManager::Instance();
  if (TweenRecord* sequence = manager.Find(*this)) manager.AddCallback(*sequence, atTime, std::move(callback));
  return *this;
}

}  // namespace eng
