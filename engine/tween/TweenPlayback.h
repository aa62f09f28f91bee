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
  void Render(const TweenRecord& tween, bool beforeStart) const;
  void ApplyLoopProgress(const TweenRecord& tween, int loop, float progress) const;

  static int LoopIndex(const TweenRecord& record, float position);
  static float TimelineTime(const TweenRecord& sequence, float position);
  static float LoopEndTime(const TweenRecord& sequence, int loop);

  TweenPool& pool_;
  std::mt19937& random_;
};

}  // namespace eng
