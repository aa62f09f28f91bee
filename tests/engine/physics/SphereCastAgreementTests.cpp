// The exact sphere casts against boxes and hulls must agree with Bullet's general convex
// sweep everywhere, except where Bullet's own tolerance (it stops within 0.001 of a
// surface) makes the difference.
#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <gtest/gtest.h>

#include <random>

#include "engine/physics/detail/ConvexCaster.h"
#include "engine/physics/detail/ConvexDistance.h"
#include "engine/physics/detail/SphereCasts.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;
using namespace eng::detail;

namespace {

struct BulletContact {
  bool found = false;
  float fraction = 1;
};

BulletContact BulletSweep(const btConvexShape& cast, const btVector3& from, const btVector3& to,
                          btCollisionObject& target) {
  struct Callback : btCollisionWorld::ConvexResultCallback {
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
      m_closestHitFraction = r.m_hitFraction;
      return r.m_hitFraction;
    }
  } callback;
  const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
  btCollisionWorld::objectQuerySingle(&cast, start, end, &target, target.getCollisionShape(),
                                      target.getWorldTransform(), callback, 0);
  return {callback.hasHit(), callback.m_closestHitFraction};
}

// How far the sphere, centred `fraction` along the path, is from the target.
float GapAt(const btConvexShape& cast, const btVector3& from, const btVector3& to, float fraction,
            const btCollisionObject& target) {
  const btTransform at(btQuaternion::getIdentity(), from.lerp(to, fraction));
  return SignedDistance(cast, at, static_cast<const btConvexShape&>(*target.getCollisionShape()),
                        target.getWorldTransform());
}

void CompareOn(btPolyhedralConvexShape& shape, unsigned seed) {
  shape.initializePolyhedralFeatures();
  btCollisionObject target;
  target.setCollisionShape(&shape);
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> unit(-1, 1), size(0, 0.3f);
  int hits = 0, disagreements = 0;
  for (int i = 0; i < 3000; ++i) {
    const btQuaternion turn(btVector3(unit(random), unit(random), unit(random)).normalized(), unit(random) * 3);
    target.setWorldTransform(btTransform(turn, btVector3(0.1f, -0.2f, 0.3f)));
    const btVector3 from = btVector3(unit(random), unit(random), unit(random)).normalized() * 4;
    const btVector3 aim(unit(random) * 1.4f, unit(random) * 1.0f, unit(random) * 0.6f);  // round its edges
    const btVector3 to = from + (aim - from) * 2;
    const float radius = i % 5 == 0 ? 0.0f : size(random);
    btSphereShape cast(radius);
    if (GapAt(cast, from, to, 0, target) <= 0) continue;  // casts settle start overlaps before this

    SweepContact exact;
    const bool mine = CastSphereOntoPolyhedron(*shape.getConvexPolyhedron(), target.getWorldTransform(), from,
                                               to - from, radius, exact);
    const BulletContact bullet = BulletSweep(cast, from, to, target);
    const float length = (to - from).length();
    hits += mine;
    bool agree = true;
    const float bulletGap = bullet.found ? GapAt(cast, from, to, bullet.fraction, target) : 0;
    // Bullet stops once the gap is 0.001 or less; now and then it steps a hair inside.
    if (bullet.found) agree = bulletGap > -5e-4f && bulletGap <= 0.0011f;
    if (mine) {
      agree = agree && std::fabs(GapAt(cast, from, to, exact.fraction, target)) < 1e-4f;  // touching where it says
      if (bullet.found) agree = agree && (bullet.fraction <= exact.fraction + 1e-5f || bulletGap < 0);
      // Bullet may pass an edge it only grazes: then the sphere barely gets in there.
      else agree = agree && GapAt(cast, from, to, std::min(1.0f, exact.fraction + 0.002f / length), target) > -0.002f;
    } else if (bullet.found) {
      // A near miss that Bullet's tolerance counts, or a graze that dips in by a rounding error.
      agree = agree && bulletGap > -2e-4f;
    }
    if (!agree) {
      ++disagreements;
      ADD_FAILURE() << "case " << i << " radius " << radius << " mine " << mine << " at " << exact.fraction
                    << ", bullet " << bullet.found << " at " << bullet.fraction;
      if (disagreements > 5) return;
    }
  }
  EXPECT_GT(hits, 500);  // the table is worth something only if it hits often
}

}  // namespace

TEST(PhysicsSphereCastAgreement, OnAConvexPlate) {
  const auto vertices = PlateVertices({2, 1, 0.3f}, 0.2f);
  btAlignedObjectArray<btVector3> points;
  for (const Vector3& v : vertices) points.push_back(btVector3(v.x, v.y, v.z));
  btConvexHullShape hull(&points[0][0], points.size(), sizeof(btVector3));
  hull.setMargin(0);
  CompareOn(hull, 7);
}

TEST(PhysicsSphereCastAgreement, OnABox) {
  // Sharp, so both sides measure the same box (a collider's box rounds its edges by 0.001).
  btBoxShape box(btVector3(1, 0.5f, 0.2f));
  box.setMargin(0);
  CompareOn(box, 11);
}
