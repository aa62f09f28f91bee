/*
 * Owns the life of every tween: NewRecord lists it as a root, Update advances the roots in
 * creation order, and Retire marks it dead while its record stays in place. Collect later drops
 * dead and nested roots from the list and releases the records in the graveyard; it runs at both
 * ends of Update and in a reset, never in the middle of a walk over the roots. The controls and
 * the by-id calls hold a BusyScope, which keeps Update and with it Collect away while callbacks
 * run.
 */
#include "engine/tween/TweenManager.h"

#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace eng {
namespace {

constexpr int kDefaultTweens = 200;
constexpr int kDefaultSequences = 50;
constexpr std::uint32_t kDefaultSeed = 5489u;

// Time and durations from outside: a negative or non-finite number counts as zero, so one
// bad frame cannot run every tween backwards or poison its clock for good.
float SaneSeconds(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f; }

template <class T>
void ReserveAtLeast(std::vector<T>& list, size_t count) {
  // Doubling spares NewRecord a reallocation for each tween past the reserve: needing 201 with
  // room for 200 reserves 400.
  if (list.capacity() < count) list.reserve(std::max(count, list.capacity() * 2));
}

}  // namespace

// Marks a control in progress, so that an Update or a reset asked for from inside one of its
// callbacks is refused rather than freeing the records the control is still using.
class TweenManager::BusyScope {
 public:
  // A depth rather than a flag, because controls nest: KillAll holds one scope while Kill, and
  // Complete inside it, each add another.
  explicit BusyScope(TweenManager& manager) : manager_(manager) { ++manager_.busy_; }
  ~BusyScope() { --manager_.busy_; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  TweenManager& manager_;
};

TweenManager& TweenManager::Instance() {
  static TweenManager manager;
  return manager;
}

void TweenManager::Init() {
  if (initialized_) return;
  initialized_ = true;
  random_.seed(kDefaultSeed);
  SetCapacity(kDefaultTweens, kDefaultSequences);
}

void TweenManager::SetCapacity(int tweens, int sequences) {
  pool_.Reserve(RecordKind::Tweener, tweens);
  pool_.Reserve(RecordKind::Sequence, sequences);
  ReserveAtLeast(roots_, pool_.Size());
  ReserveAtLeast(graveyard_, pool_.Size());
}

TweenRecord& TweenManager::NewRecord(RecordKind kind, float duration) {
  Init();
  TweenRecord& record = pool_.Acquire(kind);
  record.duration = SaneSeconds(duration);
  // The default ease is copied now, so changing it later leaves existing tweens as they are.
  record.ease = kind == RecordKind::Sequence ? Ease::Linear : Tweens::defaultEase;
  ReserveAtLeast(roots_, pool_.Size());
  ReserveAtLeast(graveyard_, pool_.Size());
  roots_.push_back(&record);
  ++liveRoots_;
  return record;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  if (updating_ || busy_ > 0) {
    Warn("Tweens::Update was called from inside a tween callback; ignored");
    return;
  }
  updating_ = true;
  const float scaled = SaneSeconds(deltaTime), unscaled = SaneSeconds(unscaledDeltaTime);
  Collect();
  // Tweens made by callbacks land past `count` and first move on the next update.
  const size_t count = roots_.size();
  // Walks by index because a callback that makes a tween may reallocate roots_. The list holds
  // pointers, so the record reference outlives that.
  for (size_t i = 0; i < count; ++i) {
    TweenRecord& record = *roots_[i];
    const float seconds = record.unscaled ? unscaled : scaled;
    if (record.quickSetter != nullptr) {
      const float to = record.position + seconds;
      // This path skips the alive, nested, playing and link tests, so anything that changes one of
      // them must drop the quick frame. A step that reaches quickEnd takes the full path: from 0.9
      // with the end at 1, a step of 0.05 stays quick and one of 0.2 does not.
      if (to < record.quickEnd) {
        TweenPlayback::PlayQuickFrame(record, to);
        if (record.alive && record.completed) Retire(record, true);  // a callback may have finished it
        continue;
      }
    }
    // Records killed or nested earlier in this update are still listed, since erasing them now
    // would shift the indexes.
    if (!record.alive || record.nested || !record.playing) continue;
    // Most frames of most tweens: no link to ask, no delay left, inside the current loop.
    if (!record.link && record.delayDone && playback_.AdvanceWithinLoop(record, seconds)) {
      if (record.alive && record.completed) Retire(record, true);  // an OnUpdate may have finished it
      continue;
    }
    Advance(record, seconds);
  }
  // updating_ stays set during this call, because destroying callbacks can run code that asks for
  // another Update.
  Collect();
  updating_ = false;
}

bool TweenManager::LinkAlive(TweenRecord& record) {
  // The link function may itself kill the tween, so alive is tested after the call; Retire below
  // then does nothing.
  if (!record.link || (CallHeld(record.link) && record.alive)) return true;
  Retire(record, false);  // what it animates is gone: no callback may touch it
  return false;
}

void TweenManager::Advance(TweenRecord& record, float deltaTime) {
  if (!LinkAlive(record)) return;
  if (!record.delayDone) {
    record.delayElapsed += deltaTime;
    if (record.delayElapsed < record.delay) return;
    // With a delay of 1 s, 0.9 s waited and a frame of 0.25 s, the tween plays 0.15 s now, so its
    // timing does not depend on the frame rate.
    deltaTime = record.delayElapsed - record.delay;  // the rest of this frame plays
    record.delayDone = true;
  }
  // False means a callback killed the tween or played it elsewhere, so this call must leave its
  // state alone.
  if (!playback_.Advance(record, deltaTime) || !record.alive) return;
  if (record.completed) return Retire(record, true);
  playback_.ArmQuickFrame(record);
}

void TweenManager::Retire(TweenRecord& record, bool fireOnKill) {
  if (!record.alive) return;
  // The record is marked dead before any callback runs: a kill from inside onKill returns at once,
  // and handles no longer resolve. The new generation and epoch also make a playback in progress
  // stop at its next guard check.
  record.alive = false;
  record.DropQuickFrame();
  ++record.generation;
  ++record.playEpoch;
  if (!record.nested) --liveRoots_;
  rootsChanged_ = true;
  graveyard_.push_back(record.slot);
  // Only a sequence has a timeline; a tween's record need not fetch the cache line of one.
  if (record.kind == RecordKind::Sequence) {
    for (const SequenceItem& item : record.items) {
      // Children go first, so their onKill fires before the sequence's own. Nested sequences are
      // handled by the same recursion.
      if (item.child != kNoRecord) Retire(pool_[item.child], fireOnKill);
    }
  }
  if (fireOnKill && record.onKill) CallHeld(record.onKill);
}

void TweenManager::Collect() {
  if (!rootsChanged_) return;
  rootsChanged_ = false;
  // Tweens that joined a sequence leave the list alive, as the sequence plays them from now on.
  // The others keep their creation order.
  std::erase_if(roots_, [](const TweenRecord* record) { return !record->alive || record->nested; });
  // Indexed: wiping a record destroys its callbacks, and what they captured may kill more.
  for (size_t i = 0; i < graveyard_.size(); ++i) pool_.Release(graveyard_[i]);
  graveyard_.clear();
}

void TweenManager::Kill(TweenRecord& record, bool complete) {
  if (!record.alive || record.nested) return;
  BusyScope busy(*this);
  // Complete may already have retired the record, in which case the Retire below does nothing. If
  // it refuses, as for endless loops, the tween is still killed where it stands.
  if (complete) Complete(record, false);
  Retire(record, true);
}

bool TweenManager::Complete(TweenRecord& record, bool withCallbacks) {
  if (!record.alive || record.nested || record.Endless()) return false;
  BusyScope busy(*this);
  if (!LinkAlive(record)) return false;
  record.delayDone = true;
  const PlayMode mode = withCallbacks ? PlayMode::Update : PlayMode::Jump;
  // PlayTo clamps infinity to the total duration, so this lands exactly on the end of the last
  // loop.
  if (!playback_.PlayTo(record, std::numeric_limits<float>::infinity(), mode) || !record.alive) return false;
  if (!record.completed) return false;
  Retire(record, true);
  return true;
}

void TweenManager::Restart(TweenRecord& record) {
  if (!record.alive || record.nested) return;
  BusyScope busy(*this);
  // Rewind puts the start value back but leaves started set, so a tween that had started neither
  // fires onStart again nor reads a new start value after the repeated delay.
  playback_.Rewind(record);
  record.delayElapsed = 0;
  record.delayDone = false;
  record.playing = true;
}

void TweenManager::Goto(TweenRecord& record, float seconds, bool andPlay) {
  if (!record.alive || record.nested) return;
  BusyScope busy(*this);
  if (!LinkAlive(record)) return;
  record.delayDone = true;
  // PlayTo takes a negative position to mean before the start, so negative and NaN requests become
  // 0 here.
  const float to = std::isnan(seconds) ? 0.0f : std::max(seconds, 0.0f);
  if (!playback_.PlayTo(record, to, PlayMode::Jump) || !record.alive) return;
  // Set only after the jump has gone through: if a callback interrupts it, the play state that
  // callback chose stays.
  record.playing = andPlay;
  if (record.completed) Retire(record, true);
}

bool TweenManager::CanEditTimeline(const TweenRecord& sequence) const {
  // A nested sequence is closed because its parent stored its length when it was added; growing it
  // now would leave that end time stale.
  if (!sequence.started && !sequence.nested) return true;
  Warn(sequence.started ? "a sequence that has already started takes no more steps; ignored"
                        : "a sequence inside another sequence takes no more steps; ignored");
  return false;
}

// Takes a root tween over into the timeline. Every refusal comes before the first change, so a
// rejected tween goes on playing on its own.
void TweenManager::AddTween(TweenRecord& sequence, const Tween& tween, float atTime) {
  TweenRecord* child = Find(tween);
  if (child == nullptr || !CanEditTimeline(sequence)) return;
  if (child == &sequence) return Warn("a sequence cannot contain itself; ignored");
  if (child->nested) return Warn("the tween already belongs to a sequence; ignored");
  if (child->started || child->delayElapsed > 0) {
    return Warn("the tween has already started playing on its own and cannot join a sequence; ignored");
  }
  // An endless child would have an infinite total, and so would the sequence, hence the single
  // loop.
  if (child->loops < 0) {
    Warn("a tween with endless loops plays once inside a sequence");
    child->loops = 1;
  }
  if (child->speedBased) {
    Warn("a speed-based tween inside a sequence takes its speed as its duration");
    child->speedBased = false;
  }
  child->nested = true;
  child->DropQuickFrame();
  // From here the child counts as part of the sequence; Retire does not subtract nested records,
  // so the count drops once.
  --liveRoots_;
  rootsChanged_ = true;
  const float start = SaneSeconds(atTime);
  // The end includes delay and loops: a 2 s tween with 0.5 s delay and two loops placed at 1 ends
  // at 5.5.
  SequenceItem item{start, start + child->delay + child->TotalDuration(), child->slot, nullptr};
  // upper_bound keeps items sorted by start and puts a new one after those with the same start, so
  // forward playback takes equal times in the order they were added.
  const auto place = std::upper_bound(sequence.items.begin(), sequence.items.end(), start,
                                      [](float at, const SequenceItem& other) { return at < other.start; });
  sequence.items.insert(place, std::move(item));
  sequence.duration = std::max(sequence.duration, start + child->delay + child->TotalDuration());
  sequence.lastInsertTime = start;
}

void TweenManager::AddCallback(TweenRecord& sequence, float atTime, std::function<void()> callback) {
  if (!CanEditTimeline(sequence)) return;
  const float start = SaneSeconds(atTime);
  const auto place = std::upper_bound(sequence.items.begin(), sequence.items.end(), start,
                                      [](float at, const SequenceItem& other) { return at < other.start; });
  // A callback is an item with no child and no length. Placed past the end, it stretches the
  // sequence so that the playhead can reach it.
  sequence.items.insert(place, SequenceItem{start, start, kNoRecord, std::move(callback)});
  sequence.duration = std::max(sequence.duration, start);
  sequence.lastInsertTime = start;
}

void TweenManager::AppendInterval(TweenRecord& sequence, float seconds) {
  // No item is stored; the longer duration alone moves the next Append.
  if (CanEditTimeline(sequence)) sequence.duration += SaneSeconds(seconds);
}

void TweenManager::PrependInterval(TweenRecord& sequence, float seconds) {
  if (!CanEditTimeline(sequence)) return;
  const float shift = SaneSeconds(seconds);
  // Shifting every item equally keeps the order, and moving lastInsertTime too keeps Join aligned.
  // Prepending 1 s to an item at 0 to 2 gives 1 to 3, with Join at 1.
  for (SequenceItem& item : sequence.items) {
    item.start += shift;
    item.end += shift;
  }
  sequence.duration += shift;
  sequence.lastInsertTime += shift;
}

template <class Visit>
int TweenManager::ForEachRoot(const void* id, Visit visit) {
  // The scope also keeps roots_ from shrinking during the walk, since Collect cannot run until it
  // ends.
  BusyScope busy(*this);
  int matched = 0;
  // Only the tweens there when the call began: those its callbacks make are left alone.
  const size_t count = roots_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenRecord& record = *roots_[i];
    if (!record.alive || record.nested) continue;
    if (id != nullptr && record.id != id && record.target != id) continue;
    if (visit(record)) ++matched;
  }
  return matched;
}

int TweenManager::KillById(const void* id, bool complete) {
  if (id == nullptr) return 0;  // "no id" names no tween
  return ForEachRoot(id, [&](TweenRecord& record) {
    Kill(record, complete);
    return true;
  });
}

int TweenManager::CompleteById(const void* id, bool withCallbacks) {
  if (id == nullptr) return 0;
  // Counts only tweens that really completed; endless ones are refused and left running.
  return ForEachRoot(id, [&](TweenRecord& record) { return Complete(record, withCallbacks); });
}

bool TweenManager::IsTweening(const void* id) {
  if (id == nullptr) return false;
  for (const TweenRecord* root : roots_) {
    const TweenRecord& record = *root;
    // Paused and delayed tweens count too. Nested ones do not, even when their own id matches.
    if (record.alive && !record.nested && (record.id == id || record.target == id)) return true;
  }
  return false;
}

int TweenManager::KillAll(bool complete) {
  return ForEachRoot(nullptr, [&](TweenRecord& record) {
    Kill(record, complete);
    return true;
  });
}

void TweenManager::Warn(std::string_view message) const {
  if (warningHandler_) {
    warningHandler_(message);
  } else {
    // A string_view need not end in a null character, so the length is passed along.
    std::fprintf(stderr, "Tween warning: %.*s\n", static_cast<int>(message.size()), message.data());
  }
}

void TweenManager::ResetForTests() {
  if (updating_ || busy_ > 0) return Warn("Tweens::ResetForTests was called from inside a tween callback; ignored");
  // No onKill fires. A child reached both through its sequence and through this list is retired
  // once, as the second call returns early.
  for (TweenRecord* root : roots_) Retire(*root, false);
  Collect();
  liveRoots_ = 0;
  warningHandler_ = nullptr;
  // Makes Init run in full again, so the random generator restarts from the default seed.
  initialized_ = false;
  Init();
}

}  // namespace eng
