#include "engine/tween/TweenPlayback.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Taken at the start of every playback call. A callback may kill the record (its
// generation changes) or play it somewhere else itself (its epoch changes); either way the
// interrupted playback must stop touching it.
class TweenPlayback::Guard {
 public:
  explicit Guard(TweenRecord& record)
      : record_(record), generation_(record.generation), epoch_(++record.playEpoch) {}
  bool Intact() const { return record_.generation == generation_ && record_.playEpoch == epoch_; }
  bool Fire(std::function<void()>& callback) const {
    if (callback) CallHeld(callback);
    return Intact();
  }

 private:
  TweenRecord& record_;
  std::uint32_t generation_;
  std::uint32_t epoch_;
};

namespace {
constexpr float kMaxLoopIndex = 1e9f;
}  // namespace

bool TweenPlayback::PlayTo(TweenRecord& record, float position, PlayMode mode) {
  record.DropQuickFrame();
  return record.kind == RecordKind::Sequence ? PlaySequence(record, position, mode)
                                             : PlayTweener(record, position, mode);
}

bool TweenPlayback::Advance(TweenRecord& record, float seconds) {
  return AdvanceWithinLoop(record, seconds) || PlayTo(record, record.position + seconds, PlayMode::Update);
}

void TweenPlayback::ArmQuickFrame(TweenRecord& record) const {
  record.DropQuickFrame();
  if (record.kind != RecordKind::Tweener || !record.alive || record.nested || !record.playing || !record.started ||
      !record.delayDone || record.completed || record.link) {
    return;
  }
  // Inside the loop Locate last found, and in one whose value is the plain blend.
  if (record.inverseDuration == 0 || record.position < record.loopStart ||
      record.position >= record.loopStart + record.duration) {
    return;
  }
  if (record.loopType == LoopType::Incremental && record.loopIndex != 0) return;
  const TweenTarget::NumberBlend number = record.value.AsNumberBlend();
  if (number.set == nullptr) return;
  record.quickEnd = std::min(record.loopStart + record.duration, record.TotalDuration());
  if (record.position >= record.quickEnd) return;
  record.quickFrom = number.from;
  record.quickChange = number.change;
  record.quickTo = number.to;
  record.quickMirrored = record.loopType == LoopType::Yoyo && record.loopIndex % 2 == 1;
  record.quickUpdates = static_cast<bool>(record.onUpdate);
  record.quickSetter = number.set;
}

void TweenPlayback::Startup(TweenRecord& record) {
  record.started = true;
  if (record.kind == RecordKind::Sequence) {
    record.fireStartCallbacks = true;
    return;
  }
  const float given = record.duration;
  record.value.Startup(record.relative, given, random_);
  if (!record.speedBased) return;
  // A speed of zero would never arrive; such a tween lands on its end at once instead.
  if (const auto distance = record.value.Distance()) {
    record.duration = (given > 0 && std::isfinite(given)) ? *distance / given : 0.0f;
    record.inverseDuration = 0;
  }
}

void TweenPlayback::Locate(TweenRecord& record, float position, LoopPoint& point) {
  const float length = record.duration;
  if (length <= 0) {
    point.into = 0;
    point.progress = 1;
    point.loop = 0;
    return;
  }
  if (position >= record.TotalDuration()) {
    point.into = length;
    point.progress = 1;
    point.loop = std::max(record.loops, 1) - 1;
    return;
  }
  if (record.inverseDuration == 0) record.inverseDuration = 1 / length;
  if (position < record.loopStart || position >= record.loopStart + length) {
    const float loop = std::min(std::floor(position * record.inverseDuration), kMaxLoopIndex);
    record.loopIndex = static_cast<int>(loop);
    record.loopStart = loop * length;
    // The product can round to the neighbouring loop right at a boundary.
    if (position >= record.loopStart + length) {
      ++record.loopIndex;
      record.loopStart += length;
    } else if (position < record.loopStart && record.loopIndex > 0) {
      --record.loopIndex;
      record.loopStart -= length;
    }
  }
  const float into = std::clamp(position - record.loopStart, 0.0f, length);
  point.into = into;
  point.progress = std::min(into * record.inverseDuration, 1.0f);
  point.loop = record.loopIndex;
}

void TweenPlayback::Render(TweenRecord& tween, bool beforeStart) const {
  if (beforeStart) return ApplyLoopProgress(tween, 0, 0);
  LoopPoint point;
  Locate(tween, tween.position, point);
  ApplyLoopProgress(tween, point.loop, point.progress);
}

bool TweenPlayback::Finish(TweenRecord& record, bool beforeStart, float total, PlayMode mode,
                           const Guard& guard) {
  if (beforeStart || record.position < total) {
    record.completed = false;
    return true;
  }
  if (record.completed) return true;
  record.completed = true;
  if (mode == PlayMode::Silent) return true;
  // The last loop's end is a step like the others, then the whole tween is done.
  return guard.Fire(record.onStepComplete) && guard.Fire(record.onComplete);
}

bool TweenPlayback::PlayTweener(TweenRecord& tween, float to, PlayMode mode) {
  const Guard guard(tween);
  const bool loud = mode != PlayMode::Silent;
  if (!tween.started) {
    if (to < 0) return true;  // not reached yet
    Startup(tween);
    if (loud && !guard.Fire(tween.onStart)) return false;
  }
  const float total = tween.TotalDuration();
  const bool beforeStart = to < 0;
  to = std::clamp(to, 0.0f, total);

  const float loop = tween.duration;
  if (loud && tween.onStepComplete && loop > 0) {
    // Loop ends passed on the way; the last one is reported by Finish.
    for (float k = std::floor(tween.position / loop) + 1; k * loop <= to && k * loop < total; k += 1) {
      tween.position = k * loop;
      ApplyLoopProgress(tween, static_cast<int>(std::min(k, kMaxLoopIndex)) - 1, 1);
      if (!guard.Fire(tween.onStepComplete)) return false;
    }
  }
  tween.position = to;
  Render(tween, beforeStart);
  if (loud && !guard.Fire(tween.onUpdate)) return false;
  return Finish(tween, beforeStart, total, mode, guard);
}

float TweenPlayback::TimelineTime(TweenRecord& sequence, float position) {
  const float length = sequence.duration;
  if (length <= 0) return 0;
  LoopPoint point;
  Locate(sequence, position, point);
  const bool backwards = sequence.loopType == LoopType::Yoyo && point.loop % 2 == 1;
  // Linear timelines keep exact seconds, so steps land on the times they were placed at.
  if (sequence.ease == Ease::Linear) return backwards ? length - point.into : point.into;
  const float progress = backwards ? 1 - point.progress : point.progress;
  return length * std::clamp(EaseEvaluate(sequence.ease, progress), 0.0f, 1.0f);
}

float TweenPlayback::LoopEndTime(const TweenRecord& sequence, int loop) {
  return (sequence.loopType == LoopType::Yoyo && loop % 2 == 1) ? 0.0f : sequence.duration;
}

bool TweenPlayback::PlaySequence(TweenRecord& sequence, float to, PlayMode mode) {
  const Guard guard(sequence);
  const bool loud = mode != PlayMode::Silent;
  if (!sequence.started) {
    if (to < 0) return true;
    Startup(sequence);
    if (loud && !guard.Fire(sequence.onStart)) return false;
  }
  const float total = sequence.TotalDuration();
  const bool beforeStart = to < 0;
  to = std::clamp(to, 0.0f, total);

  if (to < sequence.position) {
    if (LoopIndex(sequence, to) == LoopIndex(sequence, sequence.position)) {
      if (!RenderTimeline(sequence, TimelineTime(sequence, sequence.position), TimelineTime(sequence, to), mode,
                          guard)) {
        return false;
      }
      sequence.position = to;
    } else if (!RewindTimeline(sequence, guard)) {
      return false;
    }
  }
  if (to > sequence.position || sequence.fireStartCallbacks) {
    const float length = sequence.duration;
    if (length > 0) {
      for (float k = std::floor(sequence.position / length) + 1; k * length <= to && k * length < total; k += 1) {
        const int finishing = static_cast<int>(std::min(k, kMaxLoopIndex)) - 1;
        if (!RenderTimeline(sequence, TimelineTime(sequence, sequence.position), LoopEndTime(sequence, finishing),
                            mode, guard)) {
          return false;
        }
        sequence.position = k * length;
        if (loud && !guard.Fire(sequence.onStepComplete)) return false;
        if (sequence.loopType != LoopType::Yoyo) {
          // Restart (and Incremental, which a timeline plays as Restart): back to the start
          // without a sound, then the next loop plays it all again.
          if (!RenderTimeline(sequence, length, 0, PlayMode::Silent, guard)) return false;
          sequence.fireStartCallbacks = true;
        }
      }
    }
    if (!RenderTimeline(sequence, TimelineTime(sequence, sequence.position), TimelineTime(sequence, to), mode,
                        guard)) {
      return false;
    }
  }
  sequence.position = to;
  if (beforeStart) sequence.fireStartCallbacks = true;
  if (loud && !guard.Fire(sequence.onUpdate)) return false;
  return Finish(sequence, beforeStart, total, mode, guard);
}

bool TweenPlayback::RewindTimeline(TweenRecord& sequence, const Guard& guard) {
  if (!RenderTimeline(sequence, TimelineTime(sequence, sequence.position), 0, PlayMode::Silent, guard)) return false;
  sequence.position = 0;
  sequence.completed = false;
  sequence.fireStartCallbacks = true;
  return true;
}

bool TweenPlayback::RenderTimeline(TweenRecord& sequence, float from, float to, PlayMode mode, const Guard& guard) {
  const bool ownCallbacks = mode == PlayMode::Update;
  auto& items = sequence.items;  // fixed once the sequence has started
  if (to >= from) {
    // Forward: steps in timeline order, so a later step on the same value wins. Callbacks
    // fire once as the playhead passes them; at a fresh start those right at it fire too.
    const bool includeFrom = sequence.fireStartCallbacks;
    sequence.fireStartCallbacks = false;
    for (size_t i = 0; i < items.size(); ++i) {
      const SequenceItem& item = items[i];
      if (item.child == kNoRecord) {
        const bool passed = item.start <= to && (item.start > from || (includeFrom && item.start >= from));
        if (ownCallbacks && passed && item.callback) {
          item.callback();
          if (!guard.Intact()) return false;
        }
      } else if (item.start <= to && item.end >= from) {
        PlayChild(item, to, false, mode);
        if (!guard.Intact()) return false;
      }
    }
    return true;
  }
  // Backward (yoyo loops, rewinds): the same steps in reverse order, so the earliest step on
  // a value has the last word, as it had before it was first passed.
  for (size_t i = items.size(); i-- > 0;) {
    const SequenceItem& item = items[i];
    if (item.child == kNoRecord) {
      if (ownCallbacks && item.callback && item.start >= to && item.start < from) {
        item.callback();
        if (!guard.Intact()) return false;
      }
    } else if (item.start <= from && item.end >= to) {
      PlayChild(item, to, true, mode);
      if (!guard.Intact()) return false;
    }
  }
  return true;
}

bool TweenPlayback::PlayChild(const SequenceItem& item, float timelineTime, bool backwards, PlayMode mode) {
  TweenRecord& child = pool_[item.child];
  // A child whose target is gone is never written again; the sequence plays on without it.
  if (child.link && !CallHeld(child.link)) return true;
  float local = timelineTime - item.start - child.delay;
  if (backwards) {
    if (!child.started) return true;
    if (local <= 0) local = -1;  // back at (or before) its start: show its start value
  } else if (child.completed && local >= child.TotalDuration()) {
    return true;  // already resting at its end
  }
  return PlayTo(child, local, mode);
}

void TweenPlayback::Rewind(TweenRecord& record) {
  record.DropQuickFrame();
  if (!record.started) return;
  if (record.kind == RecordKind::Sequence) {
    const Guard guard(record);
    RewindTimeline(record, guard);
    return;
  }
  ++record.playEpoch;  // a playback this interrupts (Restart from a callback) must not carry on
  record.position = 0;
  record.completed = false;
  Render(record, true);
}

}  // namespace eng
