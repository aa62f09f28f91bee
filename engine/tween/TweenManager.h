#pragma once
// The tween engine behind the Tweens facade and the Tween handles: it owns the pool, keeps
// the list of tweens it drives (those not inside a sequence) in creation order, advances
// them once per frame, and decides when a tween starts, finishes and dies.
//
// Anything a callback does during an update is safe: a tween killed then is skipped and its
// record is reused only after the update (nothing a running callback belongs to is ever
// freed under it), and a tween made then waits for the next update.

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPlayback.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenRecord.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string_view>
#include <vector>

namespace eng {

class TweenManager {
 public:
  using WarningHandler = std::function<void(std::string_view)>;

  static TweenManager& Instance();

  void Init();
  void SetCapacity(int tweens, int sequences);
  void Update(float deltaTime, float unscaledDeltaTime);

  TweenRecord& NewRecord(RecordKind kind, float duration);
  Tween HandleOf(const TweenRecord& record) const { return Tween(record.slot, record.generation); }
  Sequence SequenceHandleOf(const TweenRecord& record) const { return Sequence(record.slot, record.generation); }
  TweenRecord* Find(const Tween& handle) { return pool_.Resolve(handle.slot_, handle.generation_); }

  // Controls on one tween the manager drives; tweens inside a sequence ignore them.
  void Kill(TweenRecord& record, bool complete);
  bool Complete(TweenRecord& record, bool withCallbacks);
  void Restart(TweenRecord& record);
  void Goto(TweenRecord& record, float seconds, bool andPlay);

  // Building a sequence's timeline; refused (with a warning) once it has started.
  void AddTween(TweenRecord& sequence, const Tween& tween, float atTime);
  void AddCallback(TweenRecord& sequence, float atTime, std::function<void()> callback);
  void AppendInterval(TweenRecord& sequence, float seconds);
  void PrependInterval(TweenRecord& sequence, float seconds);

  int KillById(const void* id, bool complete);
  int CompleteById(const void* id, bool withCallbacks);
  bool IsTweening(const void* id);
  int KillAll(bool complete);
  int ActiveCount() const { return liveRoots_; }

  void SetWarningHandler(WarningHandler handler) { warningHandler_ = std::move(handler); }
  void Warn(std::string_view message) const;
  void SetRandomSeed(std::uint32_t seed) { random_.seed(seed); }
  void ResetForTests();

 private:
  class BusyScope;

  void Advance(TweenRecord& record, float deltaTime);
  // Kills a record (and everything in its timeline): handles to it go dead at once, the
  // record itself is reused only after the current update.
  void Retire(TweenRecord& record, bool fireOnKill);
  void Collect();
  bool CanEditTimeline(const TweenRecord& sequence) const;
  bool LinkAlive(TweenRecord& record);
  template <class Visit>
  int ForEachRoot(const void* id, Visit visit);

  TweenPool pool_;
  std::mt19937 random_;
  TweenPlayback playback_{pool_, random_};
  std::vector<TweenRecord*> roots_;       // driven by the manager, in creation order
  std::vector<std::uint32_t> graveyard_;  // killed, waiting to be reused
  int liveRoots_ = 0;
  bool rootsChanged_ = false;  // a root died or joined a sequence since the last Collect
  int busy_ = 0;  // depth of controls in progress outside an update
  bool updating_ = false;
  bool initialized_ = false;
  WarningHandler warningHandler_;
};

}  // namespace eng
