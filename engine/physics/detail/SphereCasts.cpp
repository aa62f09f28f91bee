#include "engine/physics/detail/SphereCasts.h"

#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>

#include <cmath>
#include <limits>

#include "engine/physics/detail/ConvexCaster.h"

namespace eng::detail {

namespace {

// How far outside a face's neighbours a contact may lie and still count as on the face.
constexpr btScalar kOnFaceSlack = 1e-5f;

btVector3 NormalOf(const btFace& face) { return {face.m_plane[0], face.m_plane[1], face.m_plane[2]}; }
// Faces are n.x + w = 0 with n pointing out, so the inside is n.x <= -w.
btScalar OffsetOf(const btFace& face) { return -face.m_plane[3]; }

// The earliest touch found so far, in the polyhedron's own space.
struct Touch {
  btScalar t = std::numeric_limits<btScalar>::infinity();
  btVector3 point{0, 0, 0}, normal{0, 0, 0};
};

// When a point at `offset` (relative to a centre), moving by `motion`, first comes within
// `reach` of the centre; false when it never does or moves away. A start already within
// reach counts as t = 0. The closest approach is found first and the touch measured back
// from it: subtracting squares of far distances would lose a small reach to rounding.
bool ReachWithin(const btVector3& offset, const btVector3& motion, btScalar reach, btScalar& t) {
  const btScalar speed2 = motion.length2();
  const btScalar approach = -offset.dot(motion);
  if (speed2 == 0 || approach <= 0) return false;
  const btScalar closestT = approach / speed2;
  const btScalar miss2 = (offset + motion * closestT).length2();
  if (miss2 > reach * reach) return false;
  t = std::max<btScalar>(0, closestT - std::sqrt((reach * reach - miss2) / speed2));
  return t <= 1;
}

bool ReachBall(const btVector3& centre, btScalar reach, const btVector3& from, const btVector3& motion, btScalar& t) {
  return ReachWithin(from - centre, motion, reach, t);
}

// When a point moving from `from` by `motion` first comes within `reach` of the segment a-b,
// on its straight part (the ends are balls, tried on their own); `closest` is the segment's
// point it then comes to.
bool ReachSegmentSide(const btVector3& a, const btVector3& b, btScalar reach, const btVector3& from,
                      const btVector3& motion, btScalar& t, btVector3& closest) {
  const btVector3 edge = b - a;
  const btScalar length2 = edge.length2();
  if (length2 == 0) return false;
  const btVector3 offset = from - a;
  // Seen along the segment, the point moves in the plane across it and must come within reach.
  const btVector3 across = offset - edge * (offset.dot(edge) / length2);
  const btVector3 motionAcross = motion - edge * (motion.dot(edge) / length2);
  if (!ReachWithin(across, motionAcross, reach, t)) return false;
  const btScalar along = (from + motion * t - a).dot(edge) / length2;
  if (along < 0 || along > 1) return false;
  closest = a + edge * along;
  return true;
}

class PolyhedronSweep {
 public:
  PolyhedronSweep(const btConvexPolyhedron& shape, const btVector3& from, const btVector3& motion, btScalar radius)
      : shape_(shape), from_(from), motion_(motion), radius_(radius) {}

  // Clips the centre's path against the pushed-out face planes: false when it never gets
  // inside them all, which rules out any touch. Otherwise `entry` is where it gets in, and
  // `face` the plane it crosses last (-1 when it starts inside them all).
  bool ClipToPlanes(btScalar& entry, int& face) const {
    btScalar exit = 1;
    entry = 0;
    face = -1;
    for (int i = 0; i < shape_.m_faces.size(); ++i) {
      const btVector3 n = NormalOf(shape_.m_faces[i]);
      const btScalar room = OffsetOf(shape_.m_faces[i]) + radius_ - n.dot(from_);
      const btScalar closing = n.dot(motion_);
      if (closing == 0) {
        if (room < 0) return false;  // moving alongside, outside this face
        continue;
      }
      const btScalar t = room / closing;
      if (closing < 0) {
        if (t > entry) {
          entry = t;
          face = i;
        }
      } else {
        exit = std::min(exit, t);
      }
      if (entry > exit) return false;
    }
    return true;
  }

  // Whether the sphere, centred `t` along the path, touches face `face` in its middle.
  bool TouchesFaceAt(int face, btScalar t, Touch& touch) const {
    const btVector3 n = NormalOf(shape_.m_faces[face]);
    const btVector3 point = from_ + motion_ * t - n * radius_;
    for (int i = 0; i < shape_.m_faces.size(); ++i)
      if (i != face && NormalOf(shape_.m_faces[i]).dot(point) > OffsetOf(shape_.m_faces[i]) + kOnFaceSlack)
        return false;
    touch = {t, point, n};
    return true;
  }

  // The earliest touch anywhere: a face's middle, an edge or a corner.
  Touch Earliest() const {
    Touch best;
    for (int i = 0; i < shape_.m_faces.size(); ++i) TryFace(i, best);
    for (int i = 0; i < shape_.m_faces.size(); ++i) {
      const auto& loop = shape_.m_faces[i].m_indices;
      for (int k = 0; k < loop.size(); ++k) {
        const int a = loop[k], b = loop[(k + 1) % loop.size()];
        if (a < b) TryEdge(shape_.m_vertices[a], shape_.m_vertices[b], best);  // each edge once
      }
    }
    for (int i = 0; i < shape_.m_vertices.size(); ++i) TryCorner(shape_.m_vertices[i], best);
    return best;
  }

 private:
  void TryFace(int face, Touch& best) const {
    const btVector3 n = NormalOf(shape_.m_faces[face]);
    const btScalar closing = n.dot(motion_);
    if (closing >= 0) return;
    const btScalar t = (OffsetOf(shape_.m_faces[face]) + radius_ - n.dot(from_)) / closing;
    Touch touch;
    if (t >= 0 && t <= 1 && t < best.t && TouchesFaceAt(face, t, touch)) best = touch;
  }

  // The round part of the padded shape along an edge: a cylinder of the radius about it.
  void TryEdge(const btVector3& a, const btVector3& b, Touch& best) const {
    btScalar t = 0;
    btVector3 point;
    if (!ReachSegmentSide(a, b, radius_, from_, motion_, t, point) || t >= best.t) return;
    best = {t, point, (from_ + motion_ * t - point).normalized()};
  }

  void TryCorner(const btVector3& corner, Touch& best) const {
    btScalar t = 0;
    if (!ReachBall(corner, radius_, from_, motion_, t) || t >= best.t) return;
    const btVector3 centre = from_ + motion_ * t;
    const btVector3 away = centre - corner;
    best = {t, corner, away.fuzzyZero() ? -motion_.normalized() : away.normalized()};
  }

  const btConvexPolyhedron& shape_;
  btVector3 from_, motion_;
  btScalar radius_;
};

}  // namespace

bool IsSolidPolyhedron(const btConvexPolyhedron* shape) { return shape && shape->m_faces.size() >= 4; }

bool CastSphereOntoSphere(const btVector3& centre, float targetRadius, const btVector3& from, const btVector3& motion,
                          float radius, SweepContact& contact) {
  btScalar t = 0;
  if (!ReachBall(centre, targetRadius + radius, from, motion, t)) return false;
  const btVector3 away = from + motion * t - centre;
  const btVector3 normal = away.fuzzyZero() ? -motion.normalized() : away.normalized();
  contact.fraction = t;
  contact.point = centre + normal * targetRadius;
  contact.normal = normal;
  return true;
}

bool CastSphereOntoCapsule(const btVector3& a, const btVector3& b, float targetRadius, const btVector3& from,
                           const btVector3& motion, float radius, SweepContact& contact) {
  const btScalar reach = targetRadius + radius;
  btScalar best = std::numeric_limits<btScalar>::infinity(), t = 0;
  btVector3 axisPoint;
  if (ReachSegmentSide(a, b, reach, from, motion, t, axisPoint)) best = t;
  for (const btVector3& end : {a, b}) {
    if (ReachBall(end, reach, from, motion, t) && t < best) {
      best = t;
      axisPoint = end;
    }
  }
  if (best > 1) return false;
  const btVector3 away = from + motion * best - axisPoint;
  const btVector3 normal = away.fuzzyZero() ? -motion.normalized() : away.normalized();
  contact.fraction = best;
  contact.point = axisPoint + normal * targetRadius;
  contact.normal = normal;
  return true;
}

bool CastSphereOntoPolyhedron(const btConvexPolyhedron& shape, const btTransform& pose, const btVector3& from,
                              const btVector3& motion, float radius, SweepContact& contact) {
  const PolyhedronSweep sweep(shape, pose.invXform(from), pose.getBasis().transpose() * motion, radius);
  btScalar entry = 0;
  int face = -1;
  if (!sweep.ClipToPlanes(entry, face)) return false;
  Touch touch;
  // Mostly the centre gets in through the middle of a face; otherwise look at every edge and corner.
  if (face < 0 || !sweep.TouchesFaceAt(face, entry, touch)) {
    touch = sweep.Earliest();
    if (touch.t > 1) return false;
  }
  contact.fraction = touch.t;
  contact.point = pose(touch.point);
  contact.normal = pose.getBasis() * touch.normal;
  return true;
}

}  // namespace eng::detail
