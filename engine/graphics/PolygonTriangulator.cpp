#include "engine/graphics/PolygonTriangulator.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

class EarClipper {
 public:
  EarClipper(const std::vector<Vector2>& points, float epsilon) : points_(points), epsilon_(epsilon) {
    ring_.resize(points.size());
    for (uint32_t i = 0; i < ring_.size(); ++i) ring_[i] = i;
  }

  bool Run(std::vector<uint32_t>& out) {
    while (ring_.size() > 3) {
      if (!ClipOne(out, /*allowFlat=*/false) && !ClipOne(out, /*allowFlat=*/true)) return false;
    }
    if (Cross(At(0), At(1), At(2)) > epsilon_) out.insert(out.end(), {ring_[0], ring_[1], ring_[2]});
    return true;
  }

 private:
  const Vector2& At(size_t i) const { return points_[ring_[i]]; }

  // Clips the ear with the smallest bounding box. Software rasterizers test every pixel
  // of a triangle's box, so many small ears draw much faster than long slivers across the
  // whole shape (which clipping the first ear found tends to make).
  // A flat corner (three points in a line) adds no area; dropping it is always safe.
  bool ClipOne(std::vector<uint32_t>& out, bool allowFlat) {
    const size_t n = ring_.size();
    size_t best = n;
    float bestBox = 0;
    for (size_t i = 0; i < n; ++i) {
      const size_t prev = (i + n - 1) % n, next = (i + 1) % n;
      const float turn = Cross(At(prev), At(i), At(next));
      if (allowFlat) {
        if (std::fabs(turn) > epsilon_) continue;
        best = i;
        break;
      }
      if (turn <= epsilon_) continue;
      const float box = BoxArea(At(prev), At(i), At(next));
      if (best < n && box >= bestBox) continue;
      if (!IsEar(prev, i, next)) continue;
      best = i;
      bestBox = box;
    }
    if (best == n) return false;
    if (!allowFlat) out.insert(out.end(), {ring_[(best + n - 1) % n], ring_[best], ring_[(best + 1) % n]});
    ring_.erase(ring_.begin() + static_cast<long>(best));
    return true;
  }

  static float BoxArea(const Vector2& a, const Vector2& b, const Vector2& c) {
    const Vector2 lo = glm::min(glm::min(a, b), c), hi = glm::max(glm::max(a, b), c);
    return (hi.x - lo.x) * (hi.y - lo.y);
  }

  bool IsEar(size_t prev, size_t i, size_t next) const {
    const Vector2 &a = At(prev), &b = At(i), &c = At(next);
    for (size_t k = 0; k < ring_.size(); ++k) {
      if (k == prev || k == i || k == next) continue;
      const Vector2& p = At(k);
      if (p == a || p == b || p == c) continue;
      if (InTriangle(p, a, b, c)) return false;
    }
    return true;
  }

  const std::vector<Vector2>& points_;
  float epsilon_;
  std::vector<uint32_t> ring_;
};

}  // namespace

void PolygonTriangulator::TriangulateConvex(const std::vector<Vector2>& ccw, std::vector<uint32_t>& out) {
  const auto n = static_cast<uint32_t>(ccw.size());
  if (n < 3) return;
  Vector2 lo = ccw[0], hi = ccw[0];
  for (const Vector2& p : ccw) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const int axis = (hi.x - lo.x) >= (hi.y - lo.y) ? 0 : 1;
  uint32_t start = 0, end = 0;
  for (uint32_t i = 1; i < n; ++i) {
    if (ccw[i][axis] < ccw[start][axis]) start = i;
    if (ccw[i][axis] > ccw[end][axis]) end = i;
  }
  // Sweep along the axis down both sides at once, always stepping the side whose next
  // point comes first, so each triangle only spans the shape where the sweep is.
  uint32_t a = start, b = start;
  while (a != end || b != end) {
    const uint32_t nextA = (a + 1) % n, nextB = (b + n - 1) % n;
    const bool stepA = b == end || (a != end && ccw[nextA][axis] <= ccw[nextB][axis]);
    const uint32_t tri[3] = {a, stepA ? nextA : nextB, b};
    if (tri[0] != tri[1] && tri[1] != tri[2] && tri[0] != tri[2]) out.insert(out.end(), {tri[0], tri[1], tri[2]});
    if (stepA) a = nextA;
    else b = nextB;
  }
}

bool PolygonTriangulator::IsConvex(const std::vector<Vector2>& polygon) {
  const size_t n = polygon.size();
  if (n < 3) return false;
  const float area2 = SignedArea2(polygon);
  const float epsilon = std::fabs(area2) * 1e-7f;
  float turning = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vector2& a = polygon[i];
    const Vector2& b = polygon[(i + 1) % n];
    const Vector2& c = polygon[(i + 2) % n];
    const float turn = Cross(a, b, c);
    if (area2 > 0 ? turn < -epsilon : turn > epsilon) return false;
    const Vector2 d1 = b - a, d2 = c - b;
    turning += std::atan2(d1.x * d2.y - d1.y * d2.x, glm::dot(d1, d2));
  }
  // Turning the same way at every corner is not enough: a star does too, but goes round
  // more than once.
  return std::fabs(std::fabs(turning) - 2 * Mathf::PI) < 1e-2f;
}

float PolygonTriangulator::SignedArea2(const std::vector<Vector2>& polygon) {
  float sum = 0;
  for (size_t i = 0, n = polygon.size(); i < n; ++i) {
    const Vector2& a = polygon[i];
    const Vector2& b = polygon[(i + 1) % n];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

bool PolygonTriangulator::Triangulate(const std::vector<Vector2>& polygon, std::vector<uint32_t>& out) {
  if (polygon.size() < 3) return false;
  const float area2 = SignedArea2(polygon);
  if (std::fabs(area2) <= 1e-9f) return false;

  // Work on a counter-clockwise copy and map the indices back.
  const bool reversed = area2 < 0;
  std::vector<Vector2> ccw(polygon);
  if (reversed) std::reverse(ccw.begin(), ccw.end());
  const float epsilon = std::fabs(area2) * 1e-7f;

  std::vector<uint32_t> local;
  if (IsConvex(ccw)) {
    TriangulateConvex(ccw, local);
  } else if (!EarClipper(ccw, epsilon).Run(local)) {
    return false;
  }
  // Ears cover the polygon exactly when the edges do not cross; crossed edges leave
  // triangles whose areas add up to more than the polygon's.
  float covered = 0;
  for (size_t t = 0; t < local.size(); t += 3) covered += Cross(ccw[local[t]], ccw[local[t + 1]], ccw[local[t + 2]]);
  if (std::fabs(covered - std::fabs(area2)) > std::fabs(area2) * 1e-3f) return false;

  const auto last = static_cast<uint32_t>(polygon.size() - 1);
  for (uint32_t index : local) out.push_back(reversed ? last - index : index);
  return true;
}

}  // namespace eng
