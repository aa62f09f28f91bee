#pragma once
// Snapshots of a transform's pose as TransformData records. The plain ones keep the local
// scale; "LossyScale" ones the world scale. Directions are always the world axes.
#include "engine/core/Transform.h"
#include "game/app/helpers/TransformData.h"

namespace VelkGames::Utility::Extentions {

class TransformExtentions {
 public:
  TransformExtentions() = delete;

  // World position, world rotation, local scale.
  static Utilities::TransformData GetTransformData(const eng::Transform& t);
  // Local position, local rotation, local scale.
  static Utilities::TransformData GetLocalTransformData(const eng::Transform& t);
  // World position, world rotation, world scale.
  static Utilities::TransformData GetTransformDataWithLossyScale(const eng::Transform& t);

  // The same three, with a ray from the snapshot's position along the world forward.
  static Utilities::TransformDataWithDirection GetTransformDataWithDirection(const eng::Transform& t);
  static Utilities::TransformDataWithDirection GetLocalTransformDataWithDirection(const eng::Transform& t);
  static Utilities::TransformDataWithDirection GetTransformDataWithDirectionAndLossyScale(const eng::Transform& t);

  // The same three, with the world up, right and forward.
  static Utilities::TransformDataWithDirections GetTransformDataWithDirections(const eng::Transform& t);
  static Utilities::TransformDataWithDirections GetLocalTransformDataWithDirections(const eng::Transform& t);
  static Utilities::TransformDataWithDirections GetTransformDataWithDirectionsAndLossyScale(const eng::Transform& t);
};

}  // namespace VelkGames::Utility::Extentions
