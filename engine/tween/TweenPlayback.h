#pragma once
// Moves a tween or a sequence to a point in its time and writes what that point means: the
// eased value of a tween, or every step of a sequence's timeline passed on the way. Loops,
// yoyos, callbacks and the tweens nested in sequences are handled here; when a record starts,
// finishes or dies is the manager's business.

#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenRecord.h"

#include <random>

namespace eng {

enum class PlayMode {
  Update,  // normal play: every callback fires
  Jump,    // Complete and Goto: a sequence's own inserted callbacks are skipped
  Silent,  // rewinds: nothing fires
};

class TweenPlayback {
 public:
  TweenPlayback(TweenPool& pool, std::mt19937& random) : pool_(pool), random_(random) {}

  // Moves `record` to `position` seconds into its loops (delay excluded; below zero means
  // before its start). Returns false when a callback killed the record or moved it itself,
  // in which case the caller must leave it alone.
  bool PlayTo(TweenRecord& record, float position, PlayMode mode);
  // One frame of normal play: PlayTo(position + seconds), with a short way for the common
  // frame of a running tween that stays inside its current loop.
  bool Advance(TweenRecord& record, float seconds);
  // That short way alone, kept inline for the manager's frame loop: the frame of a running
  // tween that stays inside its current loop (nothing starts, ends or loops, so only the
  // value and OnUpdate are due). Does nothing and returns false for any other frame.
  bool AdvanceWithinLoop(TweenRecord& record, float seconds) const {
    const float to = record.position + seconds;
    // The loop cache is valid once inverseDuration is set; `to` is checked against it.
    if (record.kind != RecordKind::Tweener || !record.started || record.inverseDuration == 0 ||
        to < record.loopStart || to >= record.loopStart + record.duration || to >= record.TotalDuration()) {
      return false;
    }
    record.position = to;
    ApplyLoopProgress(record, record.loopIndex, (to - record.loopStart) * record.inverseDuration);
    if (record.onUpdate) CallHeld(record.onUpdate);
    return true;
  }
  // Puts a running number tween on the quick way (see TweenRecordState) when its next
  // frames can take it: called after a full frame.
  void ArmQuickFrame(TweenRecord& record) const;
  // The frame of a tween on the quick way that stays short of quickEnd, at its new position
  // `to`: the value the full frame would write, then OnUpdate.
  static void PlayQuickFrame(TweenRecord& record, float to) {
    record.position = to;
    float progress = (to - record.loopStart) * record.inverseDuration;
    if (record.quickMirrored) progress = 1 - progress;
    const float eased = EaseEvaluate(record.ease, progress);
    (*record.quickSetter)(eased == 1 ? record.quickTo : record.quickFrom + record.quickChange * eased);
    // A setter that changed its own tween took it off the quick way, and perhaps gave it an
    // OnUpdate: then the callback itself is asked.
    if ((record.quickUpdates || record.quickSetter == nullptr) && record.onUpdate) CallHeld(record.onUpdate);
  }
  // Back to the start value (or the start of the timeline), silently.
  void Rewind(TweenRecord& record);

 private:
  class Guard;

  bool PlayTweener(TweenRecord& tween, float position, PlayMode mode);
  bool PlaySequence(TweenRecord& sequence, float position, PlayMode mode);
  bool RenderTimeline(TweenRecord& sequence, float from, float to, PlayMode mode, const Guard& guard);
  bool RewindTimeline(TweenRecord& sequence, const Guard& guard);
  bool PlayChild(const SequenceItem& item, float timelineTime, bool backwards, PlayMode mode);
  bool Finish(TweenRecord& record, bool beforeStart, float total, PlayMode mode, const Guard& guard);
  void Startup(TweenRecord& record);
  void Render(TweenRecord& tween, bool beforeStart) const;
  void ApplyLoopProgress(const TweenRecord& tween, int loop, float progress) const {
    if (tween.loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1 - progress;
    const int increments = tween.loopType == LoopType::Incremental ? loop : 0;
    tween.value.Apply(EaseEvaluate(tween.ease, progress), increments);
  }

  struct LoopPoint {
    float into;      // seconds into the loop
    float progress;  // 0..1 through it, before any yoyo mirroring
    int loop;
  };
  // Written into the caller's point rather than returned: GCC hands such a small struct
  // back packed through memory, which the caller then waits for.
  static void Locate(TweenRecord& record, float position, LoopPoint& point);
  static int LoopIndex(TweenRecord& record, float position) {
    LoopPoint point;
    Locate(record, position, point);
    return point.loop;
  }
  static float TimelineTime(TweenRecord& sequence, float position);
  static float LoopEndTime(const TweenRecord& sequence, int loop);

  TweenPool& pool_;
  std::mt19937& random_;
};

}  // namespace eng
