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

  // A flat corner (three points in a line) adds no area; dropping it is always safe.
  bool ClipOne(std::vector<uint32_t>& out, bool allowFlat) {
    const size_t n = ring_.size();
    for (size_t i = 0; i < n; ++i) {
      const size_t prev = (i + n - 1) % n, next = (i + 1) % n;
      const float turn = Cross(At(prev), At(i), At(next));
      if (allowFlat) {
        if (std::fabs(turn) > epsilon_) continue;
      } else if (turn <= epsilon_ || !IsEar(prev, i, next)) {
        continue;
      }
      if (!allowFlat) out.insert(out.end(), {ring_[prev], ring_[i], ring_[next]});
      ring_.erase(ring_.begin() + static_cast<long>(i));
      return true;
    }
    return false;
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
  if (!EarClipper(ccw, epsilon).Run(local)) return false;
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
