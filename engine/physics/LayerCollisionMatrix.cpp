/*
 * Keeps one 32-bit row per layer, where bit b of row a says the two may meet, and checks every
 * layer number before it is used as a shift or an index.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include "engine/platform/Log.h"

namespace eng {

namespace {
bool CheckLayers(const char* operation, int a, int b) {
  for (int layer : {a, b}) {
    if (!Layers::IsValid(layer)) {
      Log::Error("{0}: layer {1} is outside 0..{2}", operation, layer, Layers::Count - 1);
      return false;
    }
  }
  return true;
}
}  // namespace

void LayerCollisionMatrix::Ignore(int a, int b, bool ignore) {
  if (!CheckLayers("IgnoreLayerCollision", a, b)) return;
  // Ignoring 2 and 5 clears bit 5 of row 2 and bit 2 of row 5, so CanMeet may read either row.
  const uint32_t bitA = 1u << a, bitB = 1u << b;
  auto& rowA = rows_[static_cast<size_t>(a)];
  auto& rowB = rows_[static_cast<size_t>(b)];
  if (ignore) {
    rowA &= ~bitB;
    rowB &= ~bitA;
  } else {
    rowA |= bitB;
    rowB |= bitA;
  }
}

bool LayerCollisionMatrix::IsIgnored(int a, int b) const {
  // CanMeet is false for a bad layer too, so without this check the negation would call it
  // ignored.
  if (!CheckLayers("GetIgnoreLayerCollision", a, b)) return false;
  return !CanMeet(a, b);
}

void LayerCollisionMatrix::Reset() { rows_.fill(~0u); }

}  // namespace eng
