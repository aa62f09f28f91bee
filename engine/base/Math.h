#pragma once
// The math vocabulary of the engine: GLM types under the names the game uses, plus the
// few helpers games reach for (degrees, clamping, colours, rays).
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // glm::quat(w, x, y, z)
using Matrix4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  // "#RRGGBB" or "#RRGGBBAA"; returns false (and leaves out untouched) on anything else.
  static bool FromHex(const char* text, Color& out);
};

struct Ray {
  Vector3 origin{0};
  Vector3 direction{0, 0, 1};
  Ray() = default;
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(glm::length(d) > 0 ? glm::normalize(d) : d) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1e-6f;
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}
}  // namespace Mathf

// Euler angles in degrees, applied in the order z, x, y (roll, pitch, yaw) as games expect.
Quaternion QuaternionFromEuler(const Vector3& degrees);
Vector3 EulerFromQuaternion(const Quaternion& q);
Quaternion QuaternionAngleAxis(float degrees, const Vector3& axis);
Quaternion QuaternionLookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
inline Quaternion QuaternionIdentity() { return Quaternion(1, 0, 0, 0); }

inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kForward{0, 0, 1};

}  // namespace eng
