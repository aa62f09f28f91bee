// Rigidbody sweeps: a block's plate pushed along its direction, meeting screws, holes and
// other plates; and a block that slides by MovePosition and stops short of what it meets.
#include <tuple>

#include "engine/base/Time.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;

namespace {
constexpr float kSweepTolerance = 0.002f;
}

class PhysicsSweep : public PhysicsTest {
 protected:
  // A screw: a small sphere with a body of its own, standing in the plates' plane.
  Rigidbody* Screw(const std::string& name, float x, float y = 0) {
    SphereCollider* ball = Ball(name, {x, y, -0.1f}, 0.1f);
    return ball->gameObject()->AddComponent<Rigidbody>();
  }
  // A block whose plate has sharp corners, 2 by 1 about `centre`, away from the block below.
  Rigidbody* SquareBlock(const std::string& name, Vector2 centre) {
    GameObject* root = GameObject::Create(name);
    root->transform().setPosition({centre.x, centre.y, -0.1f});
    auto* body = root->AddComponent<Rigidbody>();
    Plate(name + "-mesh", {centre.x, centre.y, -0.1f}, {2, 1, 0.1f}, 0, &root->transform());
    return body;
  }
  // The block's plate spans x -1..1, y -0.5..0.5.
  Rigidbody* block = Block("block", {0, 0, -0.1f}, {2, 1, 0.1f});
};

TEST_F(PhysicsSweep, ReportsTheNearestObstacleAheadWithItsBody) {
  Screw("far", 3);
  Rigidbody* near = Screw("near", 2);
  Screw("behind", -2);
  RaycastHit hit;
  ASSERT_TRUE(block->SweepTest(kRight, 5, hit));
  EXPECT_EQ(hit.rigidbody, near);
  EXPECT_EQ(hit.collider->gameObject(), near->gameObject());
  EXPECT_NEAR(hit.distance, 0.9f, kSweepTolerance);
  EXPECT_NEAR(hit.point.x, 1.9f, kSweepTolerance);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

  EXPECT_FALSE(block->SweepTest(kRight, 0.85f, hit));
  EXPECT_FALSE(block->SweepTest(kUp, 5, hit));
  ASSERT_TRUE(block->SweepTest(-kRight, Physics::Infinity, hit));
  EXPECT_NEAR(hit.distance, 0.9f, kSweepTolerance);
}

TEST_F(PhysicsSweep, SweepsEveryColliderOfTheBodyAndNeverMeetsThem) {
  Rigidbody* screw = Screw("screw", 2);
  // A second collider on the block, reaching ahead to x = 1.5: it is the one that meets the screw.
  Box("nose", {1.25f, 0, -0.1f}, {0.5f, 0.2f, 0.1f}, Layers::Default, block->transform());
  RaycastHit hit;
  ASSERT_TRUE(block->SweepTest(kRight, 5, hit));
  EXPECT_EQ(hit.rigidbody, screw);
  EXPECT_NEAR(hit.distance, 0.4f, kSweepTolerance);
  EXPECT_EQ(block->colliders().size(), 2u);
}

TEST_F(PhysicsSweep, TriggersAreSweptThroughUnlessAsked) {
  BoxCollider* edge = Box("edge", {1.5f, 0, -0.1f}, {0.2f, 3, 1});
  edge->setIsTrigger(true);
  Rigidbody* screw = Screw("screw", 2.5f);
  RaycastHit hit;
  ASSERT_TRUE(block->SweepTest(kRight, 5, hit));
  EXPECT_EQ(hit.rigidbody, screw);
  ASSERT_TRUE(block->SweepTest(kRight, 5, hit, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider, edge);
}

TEST_F(PhysicsSweep, TheLayerCollisionMatrixDecidesWhatTheBlockCanMeet) {
  // A hole's tap collider in the path, in front of the screw that sits in it.
  BoxCollider* hole = Box("hole", {1.6f, 0, -0.1f}, {0.2f, 0.2f, 0.1f}, Layers::Slot);
  Rigidbody* screw = Screw("screw", 2.2f);
  RaycastHit hit;
  ASSERT_TRUE(block->SweepTest(kRight, 5, hit));
  EXPECT_EQ(hit.collider, hole);

  Physics::IgnoreLayerCollision(Layers::Default, Layers::Slot);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::Slot, Layers::Default));
  ASSERT_TRUE(block->SweepTest(kRight, 5, hit));
  EXPECT_EQ(hit.rigidbody, screw);
  // Casts do not answer to the matrix, only to their mask.
  RaycastHit cast;
  ASSERT_TRUE(Physics::Raycast(Ray({1.6f, 0, -5}, kForward), cast));
  EXPECT_EQ(cast.collider, hole);

  Physics::IgnoreLayerCollision(Layers::Slot, Layers::Default, false);
  ASSERT_TRUE(block->SweepTest(kRight, 5, hit));
  EXPECT_EQ(hit.collider, hole);
}

TEST_F(PhysicsSweep, CollidersOverlappedAtTheStartArePassedThrough) {
  // A released hole under the plate, and a screw ahead.
  Box("hole under the plate", {0.5f, 0, -0.1f}, {0.3f, 0.3f, 0.2f}, Layers::Slot);
  Rigidbody* screw = Screw("screw", 2);
  RaycastHit hit;
  ASSERT_TRUE(block->SweepTest(kRight, 5, hit));
  EXPECT_EQ(hit.rigidbody, screw);
}

TEST_F(PhysicsSweep, AnObstacleJustTouchedStopsTheBlockOnlyWhenItMovesIntoIt) {
  Rigidbody* screw = Screw("touching", 1.1f);  // its left side at x = 1, on the plate's edge
  RaycastHit hit;
  ASSERT_TRUE(block->SweepTest(kRight, 1, hit));
  EXPECT_EQ(hit.rigidbody, screw);
  EXPECT_NEAR(hit.distance, 0.0f, kSweepTolerance);
  EXPECT_FALSE(block->SweepTest(-kRight, 1, hit));
}

TEST_F(PhysicsSweep, ASwitchedOffBodyDoesNotSweep) {
  Screw("screw", 2);
  block->setEnabled(false);
  RaycastHit hit;
  EXPECT_FALSE(block->SweepTest(kRight, 5, hit));
  block->setEnabled(true);
  EXPECT_TRUE(block->SweepTest(kRight, 5, hit));
}

// Slides along +x at a fixed speed and stops `gap` short of whatever its sweep meets.
class Slider : public Component {
 public:
  float speed = 1.0f;
  float gap = 0.05f;
  int pausedSteps = 0;

  void FixedUpdate() override {
    Rigidbody* body = GetComponent<Rigidbody>();
    const float step = speed * Time::fixedDeltaTime();
    RaycastHit hit;
    if (body->SweepTest(kRight, step + gap, hit)) {
      ++pausedSteps;
      body->MovePosition(body->position() + kRight * std::max(0.0f, hit.distance - gap));
    } else {
      body->MovePosition(body->position() + kRight * step);
    }
  }
};

TEST_F(PhysicsSweep, MovePositionTakesEffectAtTheNextStep) {
  block->MovePosition({0.5f, 0, -0.1f});
  block->MoveRotation(QuaternionAngleAxis(90, kForward));
  EXPECT_EQ(block->position(), Vector3(0, 0, -0.1f));
  engine.Frame();
  EXPECT_NEAR(glm::distance(block->position(), Vector3(0.5f, 0, -0.1f)), 0.0f, 1e-6f);
  EXPECT_NEAR(glm::dot(block->transform()->right(), kUp), 1.0f, 1e-5f);
}

TEST_F(PhysicsSweep, ASlidingBlockStopsShortOfAScrewAndGoesOnWhenItIsGone) {
  Rigidbody* screw = Screw("screw", 2.5f);
  Slider* slider = block->gameObject()->AddComponent<Slider>();
  engine.RunFrames(100);  // two seconds: far enough to have reached the screw
  ASSERT_GT(slider->pausedSteps, 0);
  const float plateFront = block->position().x + 1.0f;
  EXPECT_NEAR(plateFront, 2.4f - slider->gap, kSweepTolerance);

  screw->gameObject()->SetActive(false);
  const float before = block->position().x;
  engine.RunFrames(10);
  EXPECT_NEAR(block->position().x - before, 10 * 0.02f, 1e-4f);
}

// Two square plates side by side: the block's right edge lies on the other's left edge.
TEST_F(PhysicsSweep, APlateJustTouchedIsMetMovingIntoItAndNotSlidingAlongIt) {
  Rigidbody* square = SquareBlock("square", {0, 10});
  SquareBlock("beside", {2, 10});
  for (const auto& [name, direction, meets] :
       {std::tuple{"into it", kRight, true}, {"along it, up", kUp, false}, {"along it, down", -kUp, false},
        {"away from it", -kRight, false}}) {
    SCOPED_TRACE(name);
    RaycastHit hit;
    EXPECT_EQ(square->SweepTest(direction, 1, hit), meets);
    if (meets) {
      EXPECT_NEAR(hit.distance, 0.0f, kSweepTolerance);
    }
  }
}

// A block sliding right passes the corner of a plate whose edge runs along its own: above it
// or below it, the two never overlap, so there is nothing to meet.
TEST_F(PhysicsSweep, PassingAnotherPlatesCornerIsNoHit) {
  for (const float side : {1.0f, -1.0f}) {
    SCOPED_TRACE(side > 0 ? "above" : "below");
    Rigidbody* slider = SquareBlock("slider", {-3, 10});
    Rigidbody* corner = SquareBlock("corner", {0, 10 + side});
    RaycastHit hit;
    EXPECT_FALSE(slider->SweepTest(kRight, 6, hit));
    std::vector<RaycastHit> all;
    slider->SweepTestAll(kRight, 6, all);
    EXPECT_TRUE(all.empty());
    DestroyImmediate(slider->gameObject());
    DestroyImmediate(corner->gameObject());
  }
}

TEST_F(PhysicsSweep, SweepTestAllReportsEveryColliderMetNearestFirst) {
  Rigidbody* far = Screw("far", 3);
  Rigidbody* low = Screw("low", 2, -0.3f);
  Rigidbody* high = Screw("high", 2, 0.3f);
  std::vector<RaycastHit> hits;
  block->SweepTestAll(kRight, 5, hits);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_NEAR(hits[0].distance, hits[1].distance, kSweepTolerance);  // the two at x = 2, equally near
  EXPECT_TRUE((hits[0].rigidbody == low && hits[1].rigidbody == high) || (hits[0].rigidbody == high && hits[1].rigidbody == low));
  EXPECT_EQ(hits[2].rigidbody, far);
  block->SweepTestAll(kRight, 0.5f, hits);
  EXPECT_TRUE(hits.empty());
}
