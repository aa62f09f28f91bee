#pragma once
// The one light of the board: from the upper left, in front. Builders bake it into vertex
// colours, so a face's brightness depends only on which way it faces in its mesh.
#include "engine/base/Math.h"

namespace eng {

class DirectionalShade {
 public:
  // Brightness factor for a face with the given outward normal (in mesh space). A face
  // turned straight at the viewer (-z) gets 1; faces turned toward the light get a little
  // more, faces turned away down to the ambient share.
  static float For(const Vector3& normal);
  static Color Apply(const Color& base, const Vector3& normal);
  static Color Scale(const Color& base, float factor);

  static constexpr float kAmbient = 0.5f;
};

}  // namespace eng
