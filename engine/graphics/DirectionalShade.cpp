/*
 * Turns a normal into a brightness from one fixed light plus an ambient share, and scales colours
 * by it, leaving alpha alone.
 */
#include "engine/graphics/DirectionalShade.h"

namespace eng {

namespace {
const Vector3 kTowardLight = glm::normalize(Vector3(-0.35f, 0.55f, -1.0f));

float Raw(const Vector3& normal) {
  const float len = glm::length(normal);
  // A zero-length normal gets the ambient share alone instead of a division by zero.
  const float lit = len > 0 ? std::max(0.0f, glm::dot(normal / len, kTowardLight)) : 0.0f;
  return DirectionalShade::kAmbient + (1 - DirectionalShade::kAmbient) * lit;
}
}  // namespace

float DirectionalShade::For(const Vector3& normal) {
  // About 0.919, so factors run from roughly 0.54 to 1.09.
  static const float front = Raw(Vector3(0, 0, -1));
  return Raw(normal) / front;
}

Color DirectionalShade::Scale(const Color& base, float factor) {
  return {Mathf::Clamp01(base.r * factor), Mathf::Clamp01(base.g * factor), Mathf::Clamp01(base.b * factor), base.a};
}

Color DirectionalShade::Apply(const Color& base, const Vector3& normal) { return Scale(base, For(normal)); }

}  // namespace eng
