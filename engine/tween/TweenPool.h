#pragma once
// Storage for tween records. Records live in fixed-size chunks, so a record never moves
// while a callback of its own is running, even when that callback makes new tweens and the
// pool grows. Tweens and sequences have separate free lists, so a sequence record keeps
// the room its timeline grew to for the next sequence.

#include "engine/tween/TweenRecord.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class TweenPool {
 public:
  // A fresh record of `kind` (alive, default timing), reused when one is free.
  TweenRecord& Acquire(RecordKind kind);
  // Wipes the record (its callbacks are destroyed here) and frees it for reuse. The record
  // must already be dead.
  void Release(std::uint32_t slot);
  // Makes sure at least `count` records of `kind` exist, so that many can run at once
  // without the pool allocating.
  void Reserve(RecordKind kind, int count);

  TweenRecord& operator[](std::uint32_t slot) { return chunks_[slot >> kChunkShift][slot & kChunkMask]; }
  // The live record a handle points to, or null when the handle is dead.
  TweenRecord* Resolve(std::uint32_t slot, std::uint32_t generation);
  std::uint32_t Size() const { return size_; }

 private:
  static constexpr std::uint32_t kChunkShift = 6;
  static constexpr std::uint32_t kChunkSize = 1u << kChunkShift;
  static constexpr std::uint32_t kChunkMask = kChunkSize - 1;

  std::uint32_t Create(RecordKind kind);
  std::vector<std::uint32_t>& FreeList(RecordKind kind) {
    return kind == RecordKind::Sequence ? freeSequences_ : freeTweeners_;
  }

  std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
  std::uint32_t size_ = 0;
  int tweenerCount_ = 0;
  int sequenceCount_ = 0;
  std::vector<std::uint32_t> freeTweeners_;
  std::vector<std::uint32_t> freeSequences_;
};

}  // namespace eng
