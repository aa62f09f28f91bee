#pragma once
// Bullet pads convex shapes with a collision margin (0.04 by default). Boxes carry theirs
// inside their faces, where it only rounds the edges; hulls would grow by theirs, so they
// get none. Spheres and capsules are their margin (a point or a segment, padded by the
// radius), which is exact.

namespace eng::detail {

inline constexpr float kBoxMargin = 0.001f;
inline constexpr float kHullMargin = 0.0f;

}  // namespace eng::detail
