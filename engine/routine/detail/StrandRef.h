#pragma once
// A strand is one chain of coroutines that waits as a unit: a routine with the routines it
// awaits, or a task. The strand table names each by slot and generation, so a reference to a
// strand that has ended reads as gone instead of pointing at a reused slot.
#include <cstdint>

namespace eng::detail {

inline constexpr std::uint32_t kNoStrand = 0xFFFFFFFFu;

struct StrandRef {
  std::uint32_t index = kNoStrand;
  std::uint32_t generation = 0;

  friend bool operator==(const StrandRef&, const StrandRef&) = default;
};

}  // namespace eng::detail
