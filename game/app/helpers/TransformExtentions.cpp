/*
 * Reads a transform into snapshots, starting from one of three poses: position and rotation with
 * the local scale, all local values, or position and rotation with the lossy scale. The richer
 * variants take one of these poses and pass it to a helper that adds the forward ray or the three
 * axes.
 */
#include "game/app/helpers/TransformExtentions.h"

namespace VelkGames::Utility::Extentions {
namespace {

using Utilities::TransformData;
using Utilities::TransformDataWithDirection;
using Utilities::TransformDataWithDirections;

// The direction comes from the transform, not from the pose, so it is the same whichever pose is
// passed; the ray's origin is the pose's position.
TransformDataWithDirection WithForward(const TransformData& data, const eng::Transform& t) {
  return TransformDataWithDirection(data, t.forward());
}

TransformDataWithDirections WithAxes(const TransformData& data, const eng::Transform& t) {
  return TransformDataWithDirections(data, t.up(), t.right(), t.forward());
}

}  // namespace

TransformData TransformExtentions::GetTransformData(const eng::Transform& t) {
  return TransformData(t.position(), t.rotation(), t.localScale());
}

TransformData TransformExtentions::GetLocalTransformData(const eng::Transform& t) {
  return TransformData(t.localPosition(), t.localRotation(), t.localScale());
}

// Differs from GetTransformData in the scale alone.
TransformData TransformExtentions::GetTransformDataWithLossyScale(const eng::Transform& t) {
  return TransformData(t.position(), t.rotation(), t.lossyScale());
}

TransformDataWithDirection TransformExtentions::GetTransformDataWithDirection(const eng::Transform& t) {
  return WithForward(GetTransformData(t), t);
}

// The ray starts at localPosition() but points along the same forward() as the other variants.
TransformDataWithDirection TransformExtentions::GetLocalTransformDataWithDirection(const eng::Transform& t) {
  return WithForward(GetLocalTransformData(t), t);
}

TransformDataWithDirection TransformExtentions::GetTransformDataWithDirectionAndLossyScale(const eng::Transform& t) {
  return WithForward(GetTransformDataWithLossyScale(t), t);
}

TransformDataWithDirections TransformExtentions::GetTransformDataWithDirections(const eng::Transform& t) {
  return WithAxes(GetTransformData(t), t);
}

// Only the pose is local here; the axes are those that GetTransformDataWithDirections gives.
TransformDataWithDirections TransformExtentions::GetLocalTransformDataWithDirections(const eng::Transform& t) {
  return WithAxes(GetLocalTransformData(t), t);
}

TransformDataWithDirections TransformExtentions::GetTransformDataWithDirectionsAndLossyScale(const eng::Transform& t) {
  return WithAxes(GetTransformDataWithLossyScale(t), t);
}

}  // namespace VelkGames::Utility::Extentions
