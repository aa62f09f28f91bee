/*
 * Guards the point list: every access by index goes through one range check that logs the failure,
 * so a bad index never reaches the vector.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace eng {

void LineRenderer::setPositionCount(int count) {
  if (count < 0) {
    Log::Warning("LineRenderer '{0}': position count {1} is negative; keeping {2}", gameObject()->name(), count,
                 positionCount());
    return;
  }
  // Shrinking drops points from the end; those that remain keep their positions.
  positions_.resize(static_cast<size_t>(count), Vector3(0));
}

bool LineRenderer::ValidIndex(int index, const char* operation) const {
  // With no points every index is refused.
  if (index >= 0 && index < positionCount()) return true;
  Log::Error("LineRenderer '{0}': {1} index {2} is outside 0..{3}", gameObject()->name(), operation, index,
             positionCount() - 1);
  return false;
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (ValidIndex(index, "SetPosition")) positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return ValidIndex(index, "GetPosition") ? positions_[static_cast<size_t>(index)] : Vector3(0);
}

Vector3 LineRenderer::GetWorldPosition(int index) const {
  const Vector3 p = GetPosition(index);
  // For a refused index the origin is still transformed, so with local points the result is this
  // object's own position.
  return useWorldSpace_ ? p : gameObject()->transform().TransformPoint(p);
}

}  // namespace eng
