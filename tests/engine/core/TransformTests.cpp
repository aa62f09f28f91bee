/*
 * Checks the arithmetic and the tree operations of transforms: composing world poses from parents,
 * keeping or resetting a pose on reparenting, refusing cycles, ordering siblings, and converting
 * Euler angles. Expected positions are worked out by hand from simple offsets, a quarter turn and
 * a scale of two.
 */
#include "CoreFixture.h"
#include "engine/core/GameObject.h"

using namespace eng;

namespace {
// Compares with a tolerance, because rotations leave small rounding errors.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST_F(CoreTest, WorldPoseComposesParentPositionRotationAndScale) {
  GameObject* parent = GameObject::Create("p");
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setLocalRotation(QuaternionAngleAxis(90, kForward));
  parent->transform().setLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("c", &parent->transform());
  child->transform().setLocalPosition({1, 0, 0});
  // Scale, then rotation, then position: (1, 0, 0) doubles to (2, 0, 0), turns to (0, 2, 0) and
  // moves to (10, 2, 0).
  ExpectNear(child->transform().position(), {10, 2, 0});
  ExpectNear(child->transform().lossyScale(), {2, 2, 2});
  child->transform().setPosition({10, 0, 4});
  // The same steps undone: the offset (0, 0, 4) lies on the rotation axis and is halved.
  ExpectNear(child->transform().localPosition(), {0, 0, 2});
  // Moving the parent moves the child's world pose.
  parent->transform().setPosition({0, 0, 0});
  ExpectNear(child->transform().position(), {0, 0, 4});
}

TEST_F(CoreTest, ReparentingKeepsOrResetsTheWorldPose) {
  GameObject* a = GameObject::Create("a");
  a->transform().setPosition({5, 0, 0});
  GameObject* b = GameObject::Create("b");
  b->transform().setPosition({1, 1, 0});

  b->transform().SetParent(&a->transform(), true);
  ExpectNear(b->transform().position(), {1, 1, 0});
  // (1, 1, 0) minus the parent's (5, 0, 0).
  ExpectNear(b->transform().localPosition(), {-4, 1, 0});

  GameObject* c = GameObject::Create("c");
  c->transform().setPosition({1, 1, 0});
  c->transform().SetParent(&a->transform(), false);
  // Without keeping the world pose the local values stay, so the object jumps to (6, 1, 0).
  ExpectNear(c->transform().localPosition(), {1, 1, 0});
  ExpectNear(c->transform().position(), {6, 1, 0});

  c->transform().SetParent(nullptr, true);
  ExpectNear(c->transform().position(), {6, 1, 0});
  EXPECT_EQ(c->scene(), a->scene());
}

TEST_F(CoreTest, ParentingUnderOwnDescendantIsRefused) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", &a->transform());
  a->transform().SetParent(&b->transform());
  // Both links stay as they were; accepting the call would have closed a loop between a and b.
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
}

TEST_F(CoreTest, SiblingOrderCanBeChanged) {
  GameObject* p = GameObject::Create("p");
  GameObject* a = GameObject::Create("a", &p->transform());
  GameObject* b = GameObject::Create("b", &p->transform());
  EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
  b->transform().SetAsFirstSibling();
  EXPECT_EQ(p->transform().GetChild(0), &b->transform());
  a->transform().SetAsFirstSibling();
  EXPECT_EQ(p->transform().GetChild(1), &b->transform());
}

TEST_F(CoreTest, EulerAnglesRoundTrip) {
  const Vector3 angles[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {0, 270, 0}};
  for (const Vector3& a : angles) {
    const Vector3 back = EulerFromQuaternion(QuaternionFromEuler(a));
    const Quaternion q1 = QuaternionFromEuler(a), q2 = QuaternionFromEuler(back);
    // Rotations are compared, not angles, since several sets of angles describe one rotation. A
    // quaternion and its negative also mean the same rotation, hence the absolute value.
    EXPECT_NEAR(std::fabs(glm::dot(q1, q2)), 1.0f, 1e-4f) << a.x << "," << a.y << "," << a.z;
  }
}
