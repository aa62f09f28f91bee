#include "engine/tween/TweenPool.h"

namespace eng {
namespace {
// Room a new sequence record starts with, so a typical timeline needs no allocation.
constexpr size_t kSequenceItemRoom = 8;
}  // namespace

std::uint32_t TweenPool::Create(RecordKind kind) {
  if ((size_ >> kChunkShift) >= chunks_.size()) chunks_.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
  const std::uint32_t slot = size_++;
  TweenRecord& record = (*this)[slot];
  record.slot = slot;
  record.kind = kind;
  if (kind == RecordKind::Sequence) record.items.reserve(kSequenceItemRoom);
  int& count = kind == RecordKind::Sequence ? sequenceCount_ : tweenerCount_;
  ++count;
  // The free list can then always take every record of its kind back without growing.
  FreeList(kind).reserve(static_cast<size_t>(count));
  return slot;
}

void TweenPool::Reserve(RecordKind kind, int count) {
  const int& existing = kind == RecordKind::Sequence ? sequenceCount_ : tweenerCount_;
  while (existing < count) FreeList(kind).push_back(Create(kind));
}

TweenRecord& TweenPool::Acquire(RecordKind kind) {
  std::vector<std::uint32_t>& free = FreeList(kind);
  std::uint32_t slot;
  if (free.empty()) {
    slot = Create(kind);
  } else {
    slot = free.back();
    free.pop_back();
  }
  TweenRecord& record = (*this)[slot];
  record.alive = true;
  return record;
}

void TweenPool::Release(std::uint32_t slot) {
  TweenRecord& record = (*this)[slot];
  record.Reset();
  FreeList(record.kind).push_back(slot);
}

TweenRecord* TweenPool::Resolve(std::uint32_t slot, std::uint32_t generation) {
  if (slot >= size_) return nullptr;
  TweenRecord& record = (*this)[slot];
  return record.alive && record.generation == generation ? &record : nullptr;
}

}  // namespace eng
