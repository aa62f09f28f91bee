// The exact sphere casts must touch where they say, and never later than Bullet's general
// convex sweep finds a real touch, over thousands of random casts at random poses.
#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <functional>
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

// The exact cast under test, for a target at `pose`.
using ExactCast = std::function<bool(const btTransform& pose, const btVector3& from, const btVector3& motion,
                                     float radius, SweepContact& contact)>;

void CompareOn(btConvexShape& shape, const ExactCast& exactCast, unsigned seed) {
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
    const bool mine = exactCast(target.getWorldTransform(), from, to - from, radius, exact);
    const BulletContact bullet = BulletSweep(cast, from, to, target);
    const float length = (to - from).length();
    hits += mine;
    // Bullet stops once the gap is 0.001 or less, and with no margins it can overshoot; so
    // its answer only shows where the exact cast missed a touch: where Bullet stopped first
    // with the sphere really inside the target.
    const float step = 0.003f / length;  // a few thousandths along the path
    auto inside = [&](float f) { return GapAt(cast, from, to, std::min(1.0f, f), target) < -2e-4f; };
    const bool bulletTouchedFirst = bullet.found && (!mine || bullet.fraction < exact.fraction - step) &&
                                    (inside(bullet.fraction) || inside(bullet.fraction + step));
    bool agree = !bulletTouchedFirst;
    if (mine) {
      agree = agree && std::fabs(GapAt(cast, from, to, exact.fraction, target)) < 1e-4f;  // touching where it says
      // Bullet may pass an edge it only grazes: then the sphere barely gets in there.
      if (!bullet.found)
        agree = agree && GapAt(cast, from, to, std::min(1.0f, exact.fraction + 0.002f / length), target) > -0.002f;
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

ExactCast OntoPolyhedron(btPolyhedralConvexShape& shape) {
  shape.initializePolyhedralFeatures();
  return [&shape](const btTransform& pose, const btVector3& from, const btVector3& motion, float radius,
                  SweepContact& contact) {
    return CastSphereOntoPolyhedron(*shape.getConvexPolyhedron(), pose, from, motion, radius, contact);
  };
}

TEST(PhysicsSphereCastAgreement, OnAConvexPlate) {
  const auto vertices = PlateVertices({2, 1, 0.3f}, 0.2f);
  btAlignedObjectArray<btVector3> points;
  for (const Vector3& v : vertices) points.push_back(btVector3(v.x, v.y, v.z));
  btConvexHullShape hull(&points[0][0], points.size(), sizeof(btVector3));
  hull.setMargin(0);
  CompareOn(hull, OntoPolyhedron(hull), 7);
}

TEST(PhysicsSphereCastAgreement, OnABox) {
  // Sharp, so both sides measure the same box (a collider's box rounds its edges by 0.001).
  btBoxShape box(btVector3(1, 0.5f, 0.2f));
  box.setMargin(0);
  CompareOn(box, OntoPolyhedron(box), 11);
}

TEST(PhysicsSphereCastAgreement, OnACapsuleAndASphere) {
  btCapsuleShapeX capsule(0.3f, 1.6f);
  CompareOn(
      capsule,
      [&](const btTransform& pose, const btVector3& from, const btVector3& motion, float radius, SweepContact& c) {
        const btVector3 half(capsule.getHalfHeight(), 0, 0);
        return CastSphereOntoCapsule(pose(-half), pose(half), capsule.getRadius(), from, motion, radius, c);
      },
      13);
  btSphereShape ball(0.7f);
  CompareOn(
      ball,
      [&](const btTransform& pose, const btVector3& from, const btVector3& motion, float radius, SweepContact& c) {
        return CastSphereOntoSphere(pose.getOrigin(), ball.getRadius(), from, motion, radius, c);
      },
      17);
}
