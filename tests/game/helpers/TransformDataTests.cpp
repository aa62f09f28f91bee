// The pose records and the snapshots TransformExtentions takes of a transform.
#include <gtest/gtest.h>

#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/app/helpers/TransformData.h"
#include "game/app/helpers/TransformExtentions.h"

namespace VelkGames::Utility::Extentions {
namespace {

using eng::Quaternion;
using eng::Vector3;
using Utilities::TransformData;
using Utilities::TransformDataWithDirection;
using Utilities::TransformDataWithDirections;

// Each axis is checked on its own with an absolute tolerance of 1e-5, because vectors that pass
// through a rotation pick up float rounding and would fail an exact comparison.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(TransformDataTest, ARecordMadeFromAForwardVectorCastsItsRayFromThePosition) {
  const Vector3 position(1, 2, 3);
  const Quaternion rotation = eng::QuaternionAngleAxis(90, eng::kUp);
  const Vector3 scale(2, 2, 2);
  const TransformData pose(position, rotation, scale);
  // Starts away from position, so a record that moved a given ray to the pose's position would
  // fail the two ray rows.
  const eng::Ray ray(Vector3(9, 9, 9), Vector3(0, 1, 0));
  struct Case {
    const char* what;
    TransformDataWithDirection record;
    Vector3 origin, direction;
  };
  // The two forward rows pass vectors of length 5 and 3 but expect unit directions back: (0, 0, 5)
  // must come out of Ray() as (0, 0, 1).
  const std::vector<Case> cases = {
      {"pose and ray", {pose, ray}, {9, 9, 9}, {0, 1, 0}},
      {"pose and forward", {pose, Vector3(0, 0, 5)}, position, {0, 0, 1}},
      {"fields and ray", {position, rotation, scale, ray}, {9, 9, 9}, {0, 1, 0}},
      {"fields and forward", {position, rotation, scale, Vector3(3, 0, 0)}, position, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.record.TransformData(), pose);
    ExpectNear(c.record.Ray().origin, c.origin);
    ExpectNear(c.record.Ray().direction, c.direction);
  }
  const TransformDataWithDirections axes(position, rotation, scale, eng::kUp, eng::kRight, eng::kForward);
  EXPECT_EQ(axes, TransformDataWithDirections(pose, eng::kUp, eng::kRight, eng::kForward));
  EXPECT_EQ(axes.Up(), eng::kUp);
  EXPECT_EQ(axes.Right(), eng::kRight);
  EXPECT_EQ(axes.Forward(), eng::kForward);
}

// A child under a moved, turned and scaled parent, so world, local and lossy all differ.
class TransformExtentionsTest : public ::testing::Test {
 protected:
  // The parent's scale, turn and offset apply in that order, so the child's local (0, 0, 1)
  // becomes (0, 0, 2), then (2, 0, 0), then (12, 0, 0) in the world.
  TransformExtentionsTest() {
    eng::GameObject* parent = eng::GameObject::Create("parent");
    parent->transform().setLocalPosition({10, 0, 0});
    parent->transform().setLocalRotation(eng::QuaternionAngleAxis(90, eng::kUp));
    parent->transform().setLocalScale({2, 2, 2});
    child = &eng::GameObject::Create("child", &parent->transform())->transform();
    child->setLocalPosition({0, 0, 1});
    child->setLocalScale({3, 1, 1});
  }

  // Must stay declared ahead of the engine built on it: members are constructed in order and
  // destroyed in reverse, so the engine goes before its backend.
  eng::HeadlessBackend backend;
  eng::Engine engine{backend};
  eng::Transform* child = nullptr;
};

TEST_F(TransformExtentionsTest, SnapshotsTakeTheChosenPositionRotationAndScale) {
  const Vector3 worldPosition = child->position();
  // The distance is about 12.04, from (12, 0, 0) to (0, 0, 1). If the two coincided, the rows
  // below could not tell the world getter from the local one, so the test stops here.
  ASSERT_GT(glm::length(worldPosition - child->localPosition()), 1.0f);  // the fixture differs
  struct Case {
    const char* what;
    TransformData data;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  // The world row still expects the child's own scale (3, 1, 1); of these three snapshots only the
  // lossy one takes in the parent's.
  const std::vector<Case> cases = {
      {"world", TransformExtentions::GetTransformData(*child), worldPosition, child->rotation(), {3, 1, 1}},
      {"local", TransformExtentions::GetLocalTransformData(*child), {0, 0, 1}, child->localRotation(), {3, 1, 1}},
      {"lossy", TransformExtentions::GetTransformDataWithLossyScale(*child), worldPosition, child->rotation(),
       child->lossyScale()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectNear(c.data.Position(), c.position);
    // For unit quaternions the dot product is the cosine of half the angle between them, so this
    // tolerance allows about half a degree. A negated quaternion gives -1 and fails, although it
    // turns the same way.
    EXPECT_NEAR(glm::dot(c.data.Rotation(), c.rotation), 1.0f, 1e-5f);
    ExpectNear(c.data.Scale(), c.scale);
  }
  // The parent's 2 multiplies each axis of (3, 1, 1). Its scale is uniform, so the turn does not
  // skew the result.
  ExpectNear(child->lossyScale(), {6, 2, 2});
}

TEST_F(TransformExtentionsTest, DirectionSnapshotsAddTheWorldAxes) {
  const Vector3 forward = child->forward();
  ExpectNear(forward, {1, 0, 0});  // turned with its parent
  struct Case {
    const char* what;
    TransformDataWithDirection record;
    TransformData data;
  };
  // The local row mixes two spaces: its ray starts at the local position (0, 0, 1) but points
  // along the world forward (1, 0, 0).
  const std::vector<Case> rays = {
      {"world", TransformExtentions::GetTransformDataWithDirection(*child), TransformExtentions::GetTransformData(*child)},
      {"local", TransformExtentions::GetLocalTransformDataWithDirection(*child),
       TransformExtentions::GetLocalTransformData(*child)},
      {"lossy", TransformExtentions::GetTransformDataWithDirectionAndLossyScale(*child),
       TransformExtentions::GetTransformDataWithLossyScale(*child)},
  };
  for (const Case& c : rays) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.record.TransformData(), c.data);
    ExpectNear(c.record.Ray().origin, c.data.Position());
    ExpectNear(c.record.Ray().direction, forward);
  }

  const std::vector<std::pair<TransformDataWithDirections, TransformData>> axes = {
      {TransformExtentions::GetTransformDataWithDirections(*child), TransformExtentions::GetTransformData(*child)},
      {TransformExtentions::GetLocalTransformDataWithDirections(*child),
       TransformExtentions::GetLocalTransformData(*child)},
      {TransformExtentions::GetTransformDataWithDirectionsAndLossyScale(*child),
       TransformExtentions::GetTransformDataWithLossyScale(*child)},
  };
  for (const auto& [record, data] : axes) {
    EXPECT_EQ(record.TransformData(), data);
    ExpectNear(record.Up(), child->up());
    ExpectNear(record.Right(), child->right());
    ExpectNear(record.Forward(), forward);
  }
}

}  // namespace
}  // namespace VelkGames::Utility::Extentions
