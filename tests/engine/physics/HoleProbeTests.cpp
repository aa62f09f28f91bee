// Whether a plate lies across a hole, asked the way a board hole asks it: a sphere of
// radius 0.05 cast from one unit behind the hole back through it, looking for any
// collider of a body. The answer must follow the plate's true outline, not Bullet's
// padded one.
#include <span>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;

namespace {

constexpr float kProbeRadius = 0.05f;

bool PlateAcross(const Vector3& hole) {
  const Ray back(hole + kForward, -kForward);
  for (const RaycastHit& hit : Physics::SphereCastAll(back, kProbeRadius))
    if (hit.rigidbody) return true;
  return false;
}

struct Probe {
  const char* where;
  Vector2 hole;  // the plate spans x -1..1, y -0.5..0.5, its corners cut by 0.1
  bool covered;
};

const Probe kEdgeProbes[] = {
    {"well inside", {0.8f, 0}, true},
    {"exactly on the edge", {1.0f, 0}, true},
    {"just outside, the sphere still over the edge", {1.01f, 0}, true},
    {"outside by a hair less than the radius", {1.049f, 0}, true},
    {"the sphere 0.0005 over the edge", {1.0495f, 0}, true},
    {"the sphere 0.0005 clear of the edge", {1.0505f, 0}, false},
    {"0.06 from the edge", {1.06f, 0}, false},
    {"well clear", {1.5f, 0}, false},
    {"0.06 past the top edge", {0, 0.56f}, false},
};

const Probe kCornerProbes[] = {
    {"at the corner the cut took away", {1.0f, 0.5f}, false},
    {"just outside the cut", {0.96f, 0.46f}, true},
    // Off the corner where the cut meets the right edge, (1, 0.4), along the bisector of the two faces.
    {"0.049 beyond the cut's corner", {1.04527f, 0.41875f}, true},
    {"0.051 beyond the cut's corner", {1.04712f, 0.41952f}, false},
};

}  // namespace

class PhysicsHoleProbe : public PhysicsTest {
 protected:
  void SetUp() override {
    // The hole's own tap collider sits in the board and must not count.
    for (const Probe& p : kEdgeProbes) Ball("hole", {p.hole.x, p.hole.y, 0}, 0.15f, Layers::Slot);
  }
};

TEST_F(PhysicsHoleProbe, AConvexPlateCoversExactlyTheHolesItsOutlineReaches) {
  Rigidbody* block = Block("block", {0, 0, -0.1f}, {2, 1, 0.1f});
  ASSERT_EQ(block->gameObject()->transform().childCount(), 1);
  for (std::span<const Probe> table : {std::span<const Probe>(kEdgeProbes), std::span<const Probe>(kCornerProbes)}) {
    for (const Probe& p : table) {
      SCOPED_TRACE(p.where);
      EXPECT_EQ(PlateAcross({p.hole.x, p.hole.y, 0}), p.covered);
    }
  }
}

TEST_F(PhysicsHoleProbe, ABoxPlateCoversExactlyTheHolesItsFacesReach) {
  GameObject* root = GameObject::Create("block");
  root->AddComponent<Rigidbody>();
  Box("plate", {0, 0, -0.1f}, {2, 1, 0.1f}, Layers::Default, &root->transform());
  for (const Probe& p : kEdgeProbes) {
    SCOPED_TRACE(p.where);
    EXPECT_EQ(PlateAcross({p.hole.x, p.hole.y, 0}), p.covered);
  }
  // A box keeps its corners: 0.042 from one is covered, 0.057 is not.
  EXPECT_TRUE(PlateAcross({1.03f, 0.53f, 0}));
  EXPECT_FALSE(PlateAcross({1.04f, 0.54f, 0}));
}

TEST_F(PhysicsHoleProbe, AHoleIsFreeOnceThePlateHasSlidOff) {
  Rigidbody* block = Block("block", {0, 0, -0.1f}, {2, 1, 0.1f});
  EXPECT_TRUE(PlateAcross({0.8f, 0, 0}));
  block->MovePosition({0, 1.2f, -0.1f});
  engine.Frame();
  EXPECT_FALSE(PlateAcross({0.8f, 0, 0}));
}
