/*
 * Holds poses as plain values, alone or together with a ray or three axes, so a snapshot does not
 * follow later movement of its source. Constructors taking loose parts build the pose first and
 * delegate to the constructor that takes a finished one. After construction a snapshot changes
 * only by assignment of a whole object.
 */
#pragma once
// Snapshots of a transform's pose, taken by TransformExtentions and handed around by value:
// where something was, so an effect can appear there or a copy can be placed the same way.
#include "engine/base/Math.h"

namespace VelkGames::Utilities {

class TransformData {
 public:
  // Which space the numbers belong to is not recorded: a local pose and a world pose have the same
  // type, so the code that passes one on has to keep track.
  TransformData(const eng::Vector3& position, const eng::Quaternion& rotation, const eng::Vector3& scale)
      : position(position), rotation(rotation), scale(scale) {}

  // The getters return references into this object, so copy the value if it must outlive the
  // snapshot, for instance when the snapshot is a temporary.
  const eng::Vector3& Position() const { return position; }
  const eng::Quaternion& Rotation() const { return rotation; }
  const eng::Vector3& Scale() const { return scale; }

  friend bool operator==(const TransformData&, const TransformData&) = default;

 private:
  eng::Vector3 position;
  eng::Quaternion rotation;
  eng::Vector3 scale;
};

// A pose and the direction it faces, as a ray.
class TransformDataWithDirection {
 public:
  // The ray is kept as given, so its origin may differ from the pose's position.
  TransformDataWithDirection(const Utilities::TransformData& transformData, const eng::Ray& ray)
      : transformData(transformData), ray(ray) {}
  // The ray starts at the pose's position.
  TransformDataWithDirection(const Utilities::TransformData& transformData, const eng::Vector3& forward)
      : transformData(transformData), ray(transformData.Position(), forward) {}
  TransformDataWithDirection(const eng::Vector3& position, const eng::Quaternion& rotation,
                             const eng::Vector3& localScale, const eng::Ray& ray)
      : TransformDataWithDirection(Utilities::TransformData(position, rotation, localScale), ray) {}
  TransformDataWithDirection(const eng::Vector3& position, const eng::Quaternion& rotation,
                             const eng::Vector3& localScale, const eng::Vector3& forward)
      : TransformDataWithDirection(Utilities::TransformData(position, rotation, localScale), forward) {}

  // This method hides the type of the same name inside the class, which is why the type is written
  // with Utilities:: throughout.
  const Utilities::TransformData& TransformData() const { return transformData; }
  const eng::Ray& Ray() const { return ray; }

 private:
  Utilities::TransformData transformData;
  eng::Ray ray;
};

// A pose and its three axes.
class TransformDataWithDirections {
 public:
  // The axes are stored as passed, with no check that they agree with the rotation and no
  // normalization.
  TransformDataWithDirections(const Utilities::TransformData& transformData, const eng::Vector3& up,
                              const eng::Vector3& right, const eng::Vector3& forward)
      : transformData(transformData), up(up), right(right), forward(forward) {}
  TransformDataWithDirections(const eng::Vector3& position, const eng::Quaternion& rotation,
                              const eng::Vector3& localScale, const eng::Vector3& up, const eng::Vector3& right,
                              const eng::Vector3& forward)
      : TransformDataWithDirections(Utilities::TransformData(position, rotation, localScale), up, right, forward) {}

  const Utilities::TransformData& TransformData() const { return transformData; }
  const eng::Vector3& Up() const { return up; }
  const eng::Vector3& Right() const { return right; }
  const eng::Vector3& Forward() const { return forward; }

  // The pose and all three axes must match, so two equal poses with different axes compare
  // unequal.
  friend bool operator==(const TransformDataWithDirections&, const TransformDataWithDirections&) = default;

 private:
  Utilities::TransformData transformData;
  eng::Vector3 up;
  eng::Vector3 right;
  eng::Vector3 forward;
};

}  // namespace VelkGames::Utilities
