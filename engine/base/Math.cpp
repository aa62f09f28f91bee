/*
 * Reads colours from hex text and converts between quaternions, Euler angles, axis-angle and look
 * directions. Angles are degrees outside and radians inside. QuaternionFromEuler and
 * EulerFromQuaternion must keep the same y * x * z order, or a round trip would change the
 * rotation.
 */
#include "engine/base/Math.h"

#include <cstring>
#include <string>

namespace eng {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool Color::FromHex(const char* text, Color& out) {
  if (text == nullptr || text[0] != '#') return false;
  const size_t len = std::strlen(text + 1);
  if (len != 6 && len != 8) return false;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < len / 2; ++i) {
    const int hi = HexDigit(text[1 + 2 * i]);
    const int lo = HexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    // "#FF8000" gives 1, 128 / 255 = 0.502 and 0, with alpha left at 1.
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = Color(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

Quaternion QuaternionFromEuler(const Vector3& degrees) {
  const Quaternion qx = glm::angleAxis(degrees.x * Mathf::Deg2Rad, kRight);
  const Quaternion qy = glm::angleAxis(degrees.y * Mathf::Deg2Rad, kUp);
  const Quaternion qz = glm::angleAxis(degrees.z * Mathf::Deg2Rad, kForward);
  return qy * qx * qz;
}

Vector3 EulerFromQuaternion(const Quaternion& q) {
  // Inverse of y * x * z: pitch from the rotated forward, then yaw and roll.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float sinPitch = -m[2][1];
  float pitch, yaw, roll;
  // Looking almost straight up or down, yaw and roll turn about the same axis and can not be told
  // apart, so roll is set to 0 and yaw takes the whole turn.
  if (std::fabs(sinPitch) > 0.9999f) {
    pitch = std::copysign(Mathf::PI / 2, sinPitch);
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0;
  } else {
    pitch = std::asin(sinPitch);
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  }
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    // fmod keeps the sign, so -90 becomes 270.
    return deg < 0 ? deg + 360.0f : deg;
  };
  return {wrap(pitch * Mathf::Rad2Deg), wrap(yaw * Mathf::Rad2Deg), wrap(roll * Mathf::Rad2Deg)};
}

Quaternion QuaternionAngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * Mathf::Deg2Rad, glm::normalize(axis));
}

Quaternion QuaternionLookRotation(const Vector3& forward, const Vector3& up) {
  if (glm::length(forward) < Mathf::Epsilon) return QuaternionIdentity();
  const Vector3 f = glm::normalize(forward);
  Vector3 r = glm::cross(up, f);
  // Here up runs along forward and their cross product has no direction, so the x axis takes its
  // place.
  if (glm::length(r) < Mathf::Epsilon) r = glm::cross(Vector3(1, 0, 0), f);
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace eng
