// Sphere casts and rays: what they meet, where, and what they leave out.
#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;

namespace {
constexpr float kTolerance = 0.002f;  // casts stop within a hair of the surface
}

TEST_F(PhysicsTest, SphereCastReportsTheNearestColliderWithPointNormalAndDistance) {
  // The far box is made first, so an answer that followed creation order would be wrong.
  Box("far", {0, 0, 2}, {1, 1, 0.2f});
  BoxCollider* near = Box("near", {0, 0, 0}, {1, 1, 0.2f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast(IntoBoard(0, 0), 0.1f, hit));
  EXPECT_EQ(hit.collider, near);
  EXPECT_EQ(hit.transform(), near->transform());
  EXPECT_EQ(hit.rigidbody, nullptr);
  // The sphere's front touches the face at z = -0.1 when its centre is at -0.2.
  EXPECT_NEAR(hit.distance, 4.8f, kTolerance);
  // The point lies on the box's face, while the sphere's centre stops 0.1 short of it.
  EXPECT_NEAR(hit.point.z, -0.1f, kTolerance);
  // A dot product of 1 between unit vectors means the normal points straight back at the camera.
  EXPECT_NEAR(glm::dot(hit.normal, Vector3(0, 0, -1)), 1.0f, 1e-4f);
}

// One shape for the parameterised cast test. The table is built before a test runs, so it stores a
// function that makes the collider later, inside the running test's world.
struct ShapeCase {
  const char* name;
  std::function<Collider*(PhysicsTest&)> make;
  float frontZ;  // where the shape's face toward the camera lies on the axis x = y = 0
};

// Lets GoogleTest print a row by its name when a case fails.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// The table's lambdas are not members of the fixture, so they can call its builders only through
// the public names here.
class PhysicsCastShapes : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {
 public:
  // The fixture's builders, for the table.
  using PhysicsTest::Ball;
  using PhysicsTest::Box;
  using PhysicsTest::Plate;
};

TEST_P(PhysicsCastShapes, RayAndSphereStopAtTheFace) {
  const ShapeCase& c = GetParam();
  Collider* target = c.make(*this);
  // Radius 0 turns the sphere cast into a ray, and the same formula has to hold for it.
  for (float radius : {0.0f, 0.05f, 0.3f}) {
    SCOPED_TRACE(radius);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(IntoBoard(0, 0), radius, hit));
    EXPECT_EQ(hit.collider, target);
    // The cast starts at z = -5 and the centre stops one radius before the face. For the box and
    // radius 0.3 that is 0.5 - 0.3 + 5 = 5.2.
    EXPECT_NEAR(hit.distance, c.frontZ - radius + 5.0f, kTolerance);
    EXPECT_NEAR(hit.point.z, c.frontZ, kTolerance);
  }
}

// Each frontZ is the centre's z less half the depth: the box gives 1 - 0.5 = 0.5, the ball 1 -
// 0.75 = 0.25 and the plate -0.1 - 0.05 = -0.15.
INSTANTIATE_TEST_SUITE_P(
    PhysicsShapes, PhysicsCastShapes,
    ::testing::Values(ShapeCase{"box",
                                [](PhysicsTest& t) {
                                  // The downcast holds because the test passes itself, a
                                  // PhysicsCastShapes, to make.
                                  return static_cast<PhysicsCastShapes&>(t).Box("b", {0, 0, 1}, {2, 2, 1});
                                },
                                0.5f},
                      ShapeCase{"sphere",
                                [](PhysicsTest& t) {
                                  return static_cast<PhysicsCastShapes&>(t).Ball("s", {0, 0, 1}, 0.75f);
                                },
                                0.25f},
                      ShapeCase{"convexPlate",
                                [](PhysicsTest& t) {
                                  return static_cast<PhysicsCastShapes&>(t).Plate("p", {0, 0, -0.1f}, {2, 1, 0.1f});
                                },
                                -0.15f},
                      ShapeCase{"capsuleAlongZ",
                                [](PhysicsTest&) -> Collider* {
                                  GameObject* go = GameObject::Create("c");
                                  go->transform().setPosition({0, 0, 2});
                                  auto* capsule = go->AddComponent<CapsuleCollider>();
                                  capsule->setRadius(0.5f);
                                  // The height includes both round ends, so the front tip lies at
                                  // 2 - 3 / 2 = 0.5.
                                  capsule->setHeight(3.0f);
                                  // Along another axis the camera would see the capsule's side,
                                  // with its face at 2 - 0.5 = 1.5.
                                  capsule->setDirection(Axis::Z);
                                  return capsule;
                                },
                                0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CastsNeverMeetWhatLiesBehindTheOrigin) {
  // The box spans z from -7.5 to -6.5, and the casts start at -5 and run forward.
  Box("behind", {0, 0, -7}, {1, 1, 1});
  RaycastHit hit;
  EXPECT_FALSE(Physics::SphereCast(IntoBoard(0, 0), 0.1f, hit));
  EXPECT_FALSE(Physics::Raycast(IntoBoard(0, 0), hit));
  EXPECT_TRUE(Physics::SphereCastAll(IntoBoard(0, 0), 0.1f).empty());
  // The box behind stays in place, so it must not hide the one ahead either.
  BoxCollider* ahead = Box("ahead", {0, 0, 3}, {1, 1, 1});
  ASSERT_TRUE(Physics::SphereCast(IntoBoard(0, 0), 0.1f, hit));
  EXPECT_EQ(hit.collider, ahead);
}

TEST_F(PhysicsTest, MaxDistanceEndsTheCast) {
  Box("wall", {0, 0, 0}, {1, 1, 0.2f});  // face at z = -0.1, 4.9 from the origin
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(IntoBoard(0, 0), hit, 4.8f));
  EXPECT_TRUE(Physics::Raycast(IntoBoard(0, 0), hit, 5.0f));
  // A negative length is a cast that meets nothing, not one that runs backwards.
  EXPECT_FALSE(Physics::Raycast(IntoBoard(0, 0), hit, -1.0f));
}

TEST_F(PhysicsTest, LayerMasksPickTheCollidersACastSees) {
  BoxCollider* hole = Box("hole", {0, 0, 0}, {0.3f, 0.3f, 0.1f}, Layers::Slot);
  // It stands in front of the hole, so a mask that includes its layer finds it first. That is how
  // the rows tell AllLayers from the default layers.
  BoxCollider* hidden = Box("hidden", {0, 0, -1}, {1, 1, 0.1f}, Layers::IgnoreRaycast);
  struct Row {
    const char* what;
    int mask;
    Collider* expected;
  } rows[] = {
      {"the hole layer alone", 64, hole},
      {"Layers::Mask(Slot)", Layers::Mask(Layers::Slot), hole},
      {"the default layers skip IgnoreRaycast", Physics::DefaultRaycastLayers, hole},
      {"every layer", Physics::AllLayers, hidden},
      {"Default alone", Layers::Mask(Layers::Default), nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    RaycastHit hit;
    const bool found = Physics::SphereCast(IntoBoard(0, 0), 0.1f, hit, 100.0f, row.mask);
    // A miss counts as nullptr, so the row that expects nothing needs no branch of its own.
    EXPECT_EQ(found ? hit.collider : nullptr, row.expected);
  }
}

TEST_F(PhysicsTest, ACastStartingInsideAColliderMeetsItAtDistanceZeroAtTheOrigin) {
  BoxCollider* around = Box("around", {0, 0, 0}, {2, 2, 2});
  BoxCollider* beyond = Box("beyond", {0, 0, 3}, {1, 1, 1});
  // The origin lies inside the first box, which spans -1 to 1 on each axis, and off its centre.
  const Ray ray({0.2f, 0.1f, 0.5f}, kForward);
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast(ray, 0.05f, hit));
  EXPECT_EQ(hit.collider, around);
  EXPECT_EQ(hit.distance, 0.0f);
  EXPECT_EQ(hit.point, ray.origin);
  // With no surface crossed there is no face to take a normal from, so it is the reverse of the
  // ray's direction.
  EXPECT_EQ(hit.normal, -ray.direction);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider, around);
  EXPECT_EQ(hit.distance, 0.0f);

  const auto all = Physics::SphereCastAll(ray, 0.05f);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider, around);
  EXPECT_EQ(all[0].distance, 0.0f);
  EXPECT_EQ(all[1].collider, beyond);
  // The next face is at z = 2.5. From 0.5 that leaves 2, less the radius of 0.05.
  EXPECT_NEAR(all[1].distance, 1.95f, kTolerance);
}

TEST_F(PhysicsTest, ASphereOverlappingAFaceAtTheStartCountsAsInside) {
  // The centre is outside the box, the sphere is not.
  BoxCollider* wall = Box("wall", {0, 0, 0}, {2, 2, 0.2f});
  RaycastHit hit;
  // The centre is 0.05 from the face at z = -0.1, less than the radius of 0.1. The ray points away
  // from the wall, so only the overlap at the start can produce the hit.
  ASSERT_TRUE(Physics::SphereCast(Ray({0, 0, -0.15f}, -kForward), 0.1f, hit));
  EXPECT_EQ(hit.collider, wall);
  EXPECT_EQ(hit.distance, 0.0f);
  // From -0.25 the gap is 0.15, wider than the radius, and the sphere moves off without touching.
  EXPECT_FALSE(Physics::SphereCast(Ray({0, 0, -0.25f}, -kForward), 0.1f, hit));
}

TEST_F(PhysicsTest, CastAllReportsEveryColliderNearestFirst) {
  // The farthest box is created first, so the expected order can only come from sorting by
  // distance.
  BoxCollider* third = Box("third", {0, 0, 4}, {1, 1, 0.2f});
  BoxCollider* first = Box("first", {0, 0, 0}, {1, 1, 0.2f});
  // Its near side is at x = 0.4 - 0.15 = 0.25, within the sphere's radius of 0.3 but away from a
  // ray at x = 0.
  BoxCollider* second = Box("second", {0.4f, 0, 2}, {0.3f, 1, 0.2f});  // reached by the sphere's edge only
  const auto hits = Physics::SphereCastAll(IntoBoard(0, 0), 0.3f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, first);
  EXPECT_EQ(hits[1].collider, second);
  EXPECT_EQ(hits[2].collider, third);
  EXPECT_LT(hits[0].distance, hits[1].distance);
  EXPECT_LT(hits[1].distance, hits[2].distance);
  EXPECT_EQ(Physics::RaycastAll(IntoBoard(0, 0)).size(), 2u);  // the thin ray misses the off-centre box
}

TEST_F(PhysicsTest, TriggersAreMetOnlyWhenTheCastAsksForThem) {
  // The trigger stands in front of the solid box, so a cast that counted triggers would stop there
  // first.
  BoxCollider* trigger = Box("trigger", {0, 0, 0}, {1, 1, 0.2f});
  trigger->setIsTrigger(true);
  BoxCollider* solid = Box("solid", {0, 0, 2}, {1, 1, 0.2f});
  RaycastHit hit;
  // Left to its default, the query passes through triggers. The call below has to spell out the
  // distance and mask to reach the trigger argument.
  ASSERT_TRUE(Physics::SphereCast(IntoBoard(0, 0), 0.1f, hit));
  EXPECT_EQ(hit.collider, solid);
  ASSERT_TRUE(Physics::SphereCast(IntoBoard(0, 0), 0.1f, hit, Physics::Infinity, Physics::AllLayers,
                                  QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider, trigger);
  // Overlap queries follow the same rule: the trigger is skipped unless asked for.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 0u);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Collide).size(), 1u);
}

TEST_F(PhysicsTest, SwitchedOffCollidersAreNotMetAndComeBackWhenSwitchedOn) {
  BoxCollider* front = Box("front", {0, 0, 0}, {1, 1, 0.2f});
  BoxCollider* back = Box("back", {0, 0, 2}, {1, 1, 0.2f});
  // Casts afresh at each call, so each change below must show in the very next query, with no
  // physics step between.
  auto nearest = [] {
    RaycastHit hit;
    return Physics::SphereCast(IntoBoard(0, 0), 0.1f, hit) ? hit.collider : nullptr;
  };
  front->setEnabled(false);
  EXPECT_EQ(nearest(), back);
  front->setEnabled(true);
  EXPECT_EQ(nearest(), front);
  front->gameObject()->SetActive(false);
  EXPECT_EQ(nearest(), back);
  front->gameObject()->SetActive(true);
  EXPECT_EQ(nearest(), front);
  // The object is gone at once, and front must not be used after this line.
  DestroyImmediate(front->gameObject());
  EXPECT_EQ(nearest(), back);
  back->gameObject()->SetActive(false);
  EXPECT_EQ(nearest(), nullptr);
  // Switched-off colliders leave the world altogether rather than being skipped during casts: one
  // was destroyed and the other is inactive.
  EXPECT_EQ(world().colliderCount(), 0u);
}

TEST_F(PhysicsTest, CollidersFollowTheirParentsWithoutWaitingForAStep) {
  GameObject* board = GameObject::Create("board");
  // The plate hangs under the board at its origin, so moving the board alone moves it.
  BoxCollider* plate = Box("plate", {0, 0, 0}, {1, 1, 0.2f}, Layers::Default, &board->transform());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(IntoBoard(0, 0), hit));

  board->transform().setPosition({3, 0, 0});
  // The old place must be empty as well, or a stale copy of the plate would still be hit.
  EXPECT_FALSE(Physics::Raycast(IntoBoard(0, 0), hit));
  ASSERT_TRUE(Physics::Raycast(IntoBoard(3, 0), hit));
  EXPECT_EQ(hit.collider, plate);

  // Turned a quarter about y, the plate's thin side faces the camera.
  board->transform().setRotation(QuaternionAngleAxis(90, kUp));
  ASSERT_TRUE(Physics::Raycast(IntoBoard(3, 0), hit));
  // The plate's width of 1 now lies along z, so its near edge is at -0.5, and 5 - 0.5 = 4.5.
  EXPECT_NEAR(hit.distance, 4.5f, kTolerance);

  // Scaled, it grows with its parent.
  board->transform().setRotation(QuaternionIdentity());
  board->transform().setLocalScale({2, 2, 2});
  ASSERT_TRUE(Physics::Raycast(IntoBoard(3.9f, 0), hit));
  // Twice the depth puts the face at z = -0.2. In x the plate now reaches from 2 to 4, which is
  // why 3.9 meets it and 4.1 does not.
  EXPECT_NEAR(hit.distance, 4.8f, kTolerance);
  EXPECT_FALSE(Physics::Raycast(IntoBoard(4.1f, 0), hit));
}

TEST_F(PhysicsTest, OverlapSphereFindsCollidersTouchingOrInside) {
  BoxCollider* box = Box("box", {0, 0, 0}, {1, 1, 1});
  SphereCollider* ball = Ball("ball", {3.2f, 0, 0}, 0.5f);  // from 2.7 on
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f), std::vector<Collider*>{box});
  // The box ends at x = 0.5, exactly 1 away from this centre, so radii of 0.99 and 1.01 fall on
  // either side of touching.
  EXPECT_TRUE(Physics::OverlapSphere({1.5f, 0, 0}, 0.99f).empty());
  EXPECT_EQ(Physics::OverlapSphere({1.5f, 0, 0}, 1.01f), std::vector<Collider*>{box});
  // The ball begins at 2.7, which is 1.2 away, so a radius of 1.25 reaches both.
  EXPECT_EQ(Physics::OverlapSphere({1.5f, 0, 0}, 1.25f).size(), 2u);
  // This small sphere lies wholly inside the ball, so it has to be found without touching its
  // surface.
  EXPECT_EQ(Physics::OverlapSphere({3, 0, 0}, 0.1f, Layers::Mask(Layers::Default)), std::vector<Collider*>{ball});
  EXPECT_TRUE(Physics::OverlapSphere({3, 0, 0}, 0.1f, Layers::Mask(Layers::Water)).empty());
}

TEST_F(PhysicsTest, BadCastsAreRefusedWithAMessageThatNamesTheProblem) {
  Box("box", {0, 0, 0}, {1, 1, 1});
  Log::SetFilterLogType(LogType::Warning);
  Log::SetConsoleOutput(false);
  std::vector<std::string> errors;
  const int listener = Log::AddListener([&](LogType type, const std::string& text) {
    // Warnings are let through by the filter but not collected, so only errors count below.
    if (type == LogType::Error) errors.push_back(text);
  });
  RaycastHit hit;
  Ray noDirection;
  noDirection.origin = {0, 0, -5};
  // The direction is written straight into the field, so the zero vector is what the cast
  // receives.
  noDirection.direction = Vector3(0);
  // Something to hit lies ahead of this cast, so the false result comes from the bad radius and
  // not from an empty path.
  EXPECT_FALSE(Physics::SphereCast(IntoBoard(0, 0), -0.1f, hit));
  EXPECT_FALSE(Physics::Raycast(noDirection, hit));
  EXPECT_FALSE(Physics::Raycast(Ray({NAN, 0, 0}, kForward), hit));
  // A limit that is not a number compares false with any distance, so it needs a check of its own.
  EXPECT_FALSE(Physics::Raycast(IntoBoard(0, 0), hit, NAN));
  Log::RemoveListener(listener);
  // One message for each of the four casts, in the order they were made, which the index checks
  // below rely on.
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_NE(errors[0].find("radius -0.1"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("no direction"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("finite"), std::string::npos) << errors[2];
  EXPECT_NE(errors[3].find("maxDistance"), std::string::npos) << errors[3];
}
