#pragma once
// Which pairs of layers may meet in sweeps and trigger overlaps. Every pair may, until told
// otherwise. Casts and overlap queries are not bound by it; they take a layer mask instead.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/physics/Layers.h"

namespace eng {

class LayerCollisionMatrix {
 public:
  LayerCollisionMatrix() { Reset(); }

  // Symmetric. A layer outside 0..31 is reported in the log and changes nothing.
  void Ignore(int a, int b, bool ignore = true);
  bool IsIgnored(int a, int b) const;
  // False for any layer outside 0..31.
  bool CanMeet(int a, int b) const {
    return Layers::IsValid(a) && Layers::IsValid(b) && (rows_[static_cast<size_t>(a)] >> b & 1u) != 0;
  }
  void Reset();

 private:
  std::array<uint32_t, Layers::Count> rows_{};
};

}  // namespace eng
