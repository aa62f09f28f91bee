#pragma once
// One pooled tween or sequence: its timing, its callbacks, what it animates and, for a
// sequence, its timeline. Records are reused; a record's generation changes whenever it is
// killed, which is what turns the handles to it dead.

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace eng {

enum class RecordKind : std::uint8_t { Tweener, Sequence };

inline constexpr std::uint32_t kNoRecord = 0xFFFFFFFFu;

// One step on a sequence's timeline: a nested record, or a callback when `child` is none.
struct SequenceItem {
  float start = 0;  // where it begins on the timeline
  float end = 0;    // start + the child's delay and all its loops
  std::uint32_t child = kNoRecord;
  std::function<void()> callback;
};

// A record's plain data: its identity, and its timing and state, read by every update and
// so kept together at the front of the record; a reused record starts again from a fresh copy.
struct TweenRecordState {
  // What the quick frame of a running number tween reads (TweenPlayback::PlayQuickFrame),
  // all of it in the record's first cache line. `quickSetter` set means the tween is on the
  // quick way: it runs inside one loop, nothing starts, ends or loops before `quickEnd`, and
  // the number's start, change and end are copied here. Anything that changes a tween takes
  // it off (DropQuickFrame) and the next full frame puts it back.
  float position = 0;  // seconds into all loops, delay excluded
  // The loop `position` was last found in. Most frames stay inside it, so finding the loop
  // and the progress through it takes no division.
  float loopStart = 0;
  float inverseDuration = 0;
  float quickEnd = 0;  // the end of the current loop, or of the last one
  float quickFrom = 0, quickChange = 0, quickTo = 0;
  Ease ease = Ease::OutQuad;
  const std::function<void(float)>* quickSetter = nullptr;
  bool quickMirrored = false;  // a yoyo's loop back
  bool quickUpdates = false;   // an OnUpdate is set
  bool unscaled = false;
  // The rest of the first line: what every frame, every kill and every clean-up reads.
  bool alive = false;
  bool completed = false;
  bool nested = false;   // driven by a sequence rather than by the manager
  bool playing = true;
  bool started = false;  // start value read and OnStart fired
  bool delayDone = false;
  RecordKind kind = RecordKind::Tweener;
  std::uint32_t generation = 0;
  std::uint32_t slot = kNoRecord;
  std::uint32_t playEpoch = 0;  // changes on every playback call, so a callback that moves
                                // its own tween is noticed by the playback it interrupted

  bool speedBased = false;
  bool relative = false;
  bool fireStartCallbacks = false;  // a sequence's callbacks at its playhead still owe a call
  LoopType loopType = LoopType::Restart;
  int loops = 1;  // negative: endless
  float duration = 0;  // one loop; for a speed-based tween, the speed until it starts
  float delay = 0;
  float delayElapsed = 0;
  int loopIndex = 0;

  const void* id = nullptr;
  const void* target = nullptr;
  float lastInsertTime = 0;  // where Join places the next tween in a sequence

  void DropQuickFrame() { quickSetter = nullptr; }
};

// Aligned to a cache line, so the quick frame's part of the state is one line.
struct alignas(64) TweenRecord : TweenRecordState {
  TweenTarget value;
  std::function<bool()> link;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
  std::vector<SequenceItem> items;  // sorted by start, in order of addition among equals

  // Back to a fresh record, keeping its identity (slot, generation, kind) and the room its
  // timeline and motion path grew to. The callbacks are destroyed here, and what they
  // captured may kill other tweens.
  void Reset() {
    // Only the identity is kept aside: a copy of the whole state would be read back before
    // its writes had landed.
    const std::uint32_t keptGeneration = generation, keptSlot = slot;
    const RecordKind keptKind = kind;
    if (kind == RecordKind::Sequence) items.clear();  // a tween's timeline stays empty
    value.Clear();
    link = nullptr;
    onStart = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
    // Copied from a fresh state made once: one built on the stack here would likewise be
    // read back while its writes were still on their way.
    static const TweenRecordState fresh{};
    static_cast<TweenRecordState&>(*this) = fresh;
    generation = keptGeneration;
    slot = keptSlot;
    kind = keptKind;
  }

  bool Endless() const { return loops < 0 && duration > 0; }
  float TotalDuration() const {
    if (loops < 0) return duration > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
    return duration * static_cast<float>(loops);
  }
};

// Calls a callback stored in a record in a way that survives the callback replacing itself
// (an OnStepComplete that sets a new OnStepComplete): the running function is moved out for
// the call and put back unless a new one arrived meanwhile. Moving a std::function never
// allocates.
template <class R>
R CallHeld(std::function<R()>& stored) {
  class PutBack {
   public:
    explicit PutBack(std::function<R()>& slot) : slot_(slot), running_(std::move(slot)) { slot_ = nullptr; }
    ~PutBack() {
      if (!slot_) slot_ = std::move(running_);
    }
    PutBack(const PutBack&) = delete;
    PutBack& operator=(const PutBack&) = delete;
    R Call() { return running_(); }

   private:
    std::function<R()>& slot_;
    std::function<R()> running_;
  } held(stored);
  return held.Call();
}

}  // namespace eng
