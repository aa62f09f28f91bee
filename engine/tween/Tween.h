#pragma once
// A handle to one running tween or sequence. It is small and copyable; the tween itself
// lives in the tween engine's pool. Once the tween has finished or been killed the handle
// is dead: every setter and control on it does nothing and every query reads as idle, so
// keeping an old handle around is always safe.
//
// Tweens start on the first Tweens::Update after they are made; their start value is read
// then, after any delay. Configure a tween right after making it (the setters return the
// handle, so they chain), and before handing it to a sequence.

#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace eng {

// Restart: every loop plays from the start. Yoyo: every other loop plays backwards.
// Incremental: every loop carries on from where the last one ended.
enum class LoopType { Restart, Yoyo, Incremental };

class Tween {
 public:
  Tween() = default;

  // What the tween belongs to, for Tweens::Kill, Complete and IsTweening. The id is the
  // caller's tag; the target is the object a shortcut animates. Both are matched.
  Tween& SetId(const void* id);
  Tween& SetTarget(const void* target);
  // Seconds to wait before starting (and before reading the start value). Has no effect
  // once the tween has started.
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // `loops` plays in all; -1 (any negative) repeats until killed. 0 counts as 1. Inside a
  // sequence an endless tween plays once.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The duration given at creation becomes a speed in units (or degrees) per second; the
  // real duration follows from the distance once the tween starts. Not for tweens in a
  // sequence, whose layout needs the duration up front.
  Tween& SetSpeedBased(bool speedBased = true);
  // The end value is added to the start value read when the tween starts.
  Tween& SetRelative(bool relative = true);
  // Advance on unscaled (real) time, unaffected by the time scale.
  Tween& SetUpdate(bool unscaledTime);
  // The tween is killed without any callback on the first update that `alive` returns
  // false, before its setter is called again: link it to the lifetime of what it animates.
  Tween& SetLink(std::function<bool()> alive);
  Tween& OnStart(std::function<void()> callback);         // first time it plays, after the delay
  Tween& OnUpdate(std::function<void()> callback);        // after every change of value
  Tween& OnStepComplete(std::function<void()> callback);  // at the end of every loop
  Tween& OnComplete(std::function<void()> callback);      // when the last loop ends
  Tween& OnKill(std::function<void()> callback);          // when it leaves the engine, for any reason

  bool IsActive() const;
  bool IsPlaying() const;
  // Seconds played, delay excluded; with includeLoops false, within the current loop.
  float Elapsed(bool includeLoops = true) const;
  // Length of one loop, or of all of them (infinity for endless loops). A speed-based tween
  // reads 0 until it has started.
  float Duration(bool includeLoops = true) const;
  float ElapsedPercentage(bool includeLoops = true) const;
  int CompletedLoops() const;

  // Controls act on tweens that are not inside a sequence; a sequence drives its own.
  // Kill(true) first jumps to the end as Complete does.
  void Kill(bool complete = false);
  // Jumps to the end of the last loop, fires OnComplete and kills the tween. No effect on
  // endless loops. A sequence's own inserted callbacks are skipped unless withCallbacks;
  // the tweens inside it still fire theirs.
  void Complete(bool withCallbacks = false);
  void Pause();
  void Play();
  // Back to the start value and the start of the delay, playing.
  void Restart();
  // Jumps to `seconds` (delay excluded) and pauses there unless andPlay. Reaching the end
  // completes the tween.
  void Goto(float seconds, bool andPlay = false);

  bool operator==(const Tween&) const = default;

 protected:
  static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;
  Tween(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}

  std::uint32_t slot_ = kNoSlot;
  std::uint32_t generation_ = 0;

  friend class TweenManager;
};

}  // namespace eng
