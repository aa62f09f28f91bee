// Like colliders share one built shape; shapes outlive their last collider only as long as
// the cache keeps them idle, and never outlive a collider that still uses them.
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/detail/ShapeCache.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;

namespace {

class ShapeSharingTest : public PhysicsTest {
 public:
  ShapeSharingTest() { world().ReleaseIdleShapes(); }  // earlier cases in this process leave theirs
  using PhysicsTest::Ball;
  using PhysicsTest::Box;
  using PhysicsTest::Plate;

  // A collider builds its default shape as it is added, before its size is set; that one
  // stays idle in the cache.
  size_t InUse() { return world().sharedShapeCount() - world().idleShapeCount(); }

  Collider* Capsule(const std::string& name, const Vector3& position, float radius, float height) {
    GameObject* go = GameObject::Create(name);
    go->transform().setPosition(position);
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->setDirection(Axis::Z);
    capsule->setRadius(radius);
    capsule->setHeight(height);
    return capsule;
  }
};

struct SharingCase {
  const char* name;
  // Makes a collider at x; `variant` 0 and 1 make shapes alike, 2 a different size.
  Collider* (*make)(ShapeSharingTest&, float x, int variant);
};

class ShapeSharingByKind : public ShapeSharingTest, public ::testing::WithParamInterface<SharingCase> {};

TEST_P(ShapeSharingByKind, AlikeCollidersShareOneShapeAndADifferentSizeGetsItsOwn) {
  Collider* first = GetParam().make(*this, 0, 0);
  Collider* alike = GetParam().make(*this, 3, 1);
  Collider* other = GetParam().make(*this, 6, 2);
  Physics::SyncTransforms();
  ASSERT_TRUE(first->isInWorld() && alike->isInWorld() && other->isInWorld());
  EXPECT_EQ(first->shape(), alike->shape());
  EXPECT_NE(first->shape(), other->shape());
  EXPECT_EQ(InUse(), 2u);

  // Each still stands where its own object is.
  for (Collider* c : {first, alike, other}) {
    RaycastHit hit;
    const Vector3 at = c->transform()->position();
    ASSERT_TRUE(Physics::Raycast(Ray(at - kForward * 5.0f, kForward), hit)) << GetParam().name;
    EXPECT_EQ(hit.collider, c) << GetParam().name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShapeSharingByKind,
    ::testing::Values(
        SharingCase{"sphere",
                    [](ShapeSharingTest& t, float x, int v) -> Collider* {
                      return t.Ball("ball", {x, 0, 0}, v == 2 ? 0.7f : 0.5f);
                    }},
        SharingCase{"box",
                    [](ShapeSharingTest& t, float x, int v) -> Collider* {
                      return t.Box("box", {x, 0, 0}, {1, v == 2 ? 2.0f : 1.0f, 1});
                    }},
        SharingCase{"capsule",
                    [](ShapeSharingTest& t, float x, int v) -> Collider* {
                      return t.Capsule("capsule", {x, 0, 0}, 0.3f, v == 2 ? 2.0f : 1.0f);
                    }},
        SharingCase{"plate",
                    [](ShapeSharingTest& t, float x, int v) -> Collider* {
                      return t.Plate("plate", {x, 0, 0}, {2, 1, 0.1f}, v == 2 ? 0.2f : 0.1f);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeSharingTest, AScaledObjectGetsAShapeOfItsOwnSize) {
  MeshCollider* plain = Plate("plain", {0, 0, 0}, {2, 1, 0.1f});
  MeshCollider* scaled = Plate("scaled", {0, 5, 0}, {2, 1, 0.1f});
  scaled->transform()->setLocalScale({2, 1, 1});
  Physics::SyncTransforms();
  EXPECT_NE(plain->shape(), scaled->shape());
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(IntoBoard(1.8f, 5), hit));  // inside the doubled width only
  EXPECT_FALSE(Physics::Raycast(IntoBoard(1.8f, 0), hit));
}

TEST_F(ShapeSharingTest, ASharedShapeStaysWithTheCollidersThatStillUseIt) {
  MeshCollider* first = Plate("first", {0, 0, 0}, {2, 1, 0.1f});
  MeshCollider* second = Plate("second", {4, 0, 0}, {2, 1, 0.1f});
  Physics::SyncTransforms();
  ASSERT_EQ(first->shape(), second->shape());
  DestroyImmediate(first->gameObject());
  world().ReleaseIdleShapes();  // must not take a shape in use
  EXPECT_EQ(world().sharedShapeCount(), 1u);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(IntoBoard(4.5f, 0), hit));
  EXPECT_EQ(hit.collider, second);

  // A collider that changes size moves to a shape of its own and leaves the shared one be.
  MeshCollider* third = Plate("third", {8, 0, 0}, {2, 1, 0.1f});
  Physics::SyncTransforms();
  ASSERT_EQ(third->shape(), second->shape());
  third->SetConvexVertices(PlateVertices({3, 1, 0.1f}, 0.1f));
  EXPECT_TRUE(Physics::Raycast(IntoBoard(9.3f, 0), hit));
  EXPECT_NE(third->shape(), second->shape());
  EXPECT_TRUE(Physics::Raycast(IntoBoard(4.9f, 0), hit));
  EXPECT_FALSE(Physics::Raycast(IntoBoard(5.2f, 0), hit));
}

TEST_F(ShapeSharingTest, ABoardBuiltAgainFindsItsShapesKept) {
  auto build = [this] {
    GameObject* board = GameObject::Create("board");
    for (int i = 0; i < 5; ++i) Plate("plate", {i * 3.0f, 0, 0}, {2, 1, 0.1f}, 0.1f, &board->transform());
    Ball("hole", {0, 3, 0}, 0.2f)->transform()->SetParent(&board->transform());
    Physics::SyncTransforms();
    return board;
  };
  GameObject* board = build();
  const btConvexShape* plate = board->GetComponentInChildren<MeshCollider>()->shape();
  EXPECT_EQ(InUse(), 2u);
  const size_t built = world().sharedShapeCount();

  DestroyImmediate(board);
  EXPECT_EQ(InUse(), 0u);
  EXPECT_EQ(world().sharedShapeCount(), built);
  board = build();
  EXPECT_EQ(board->GetComponentInChildren<MeshCollider>()->shape(), plate);
  EXPECT_EQ(world().sharedShapeCount(), built);
  EXPECT_EQ(InUse(), 2u);

  DestroyImmediate(board);
  world().ReleaseIdleShapes();
  EXPECT_EQ(world().sharedShapeCount(), 0u);
}

// The cache on its own, counting how often it builds.
class ShapeCacheTest : public ::testing::Test {
 protected:
  static detail::ShapeKey Key(float radius) { return {detail::ShapeKind::Sphere, {radius}}; }
  std::shared_ptr<btConvexShape> Get(detail::ShapeCache& cache, float radius) {
    return cache.Get(Key(radius), [this](const detail::ShapeKey& key) {
      ++builds;
      return std::make_unique<btSphereShape>(key.numbers[0]);
    });
  }
  int builds = 0;
};

TEST_F(ShapeCacheTest, IdleShapesBeyondTheLimitGoLongestIdleFirst) {
  detail::ShapeCache cache(2);
  auto a = Get(cache, 1), b = Get(cache, 2), c = Get(cache, 3);
  EXPECT_EQ(builds, 3);
  a.reset();
  b.reset();
  c.reset();  // three idle, two kept: a goes
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.idleCount(), 2u);
  Get(cache, 2);
  Get(cache, 3);
  EXPECT_EQ(builds, 3);
  Get(cache, 1);
  EXPECT_EQ(builds, 4);
}

TEST_F(ShapeCacheTest, ShapesInUseAreNeverEvictedAndZeroAndMinusZeroAreOneKey) {
  detail::ShapeCache cache(0);
  auto held = Get(cache, 0.0f);
  auto same = Get(cache, -0.0f);
  EXPECT_EQ(held, same);
  EXPECT_EQ(builds, 1);
  cache.ReleaseIdle();
  EXPECT_EQ(cache.size(), 1u);
  held.reset();
  same.reset();  // idle with a limit of none: gone at once
  EXPECT_EQ(cache.size(), 0u);
}

TEST_F(ShapeCacheTest, ALentShapeOutlivesTheCache) {
  std::shared_ptr<btConvexShape> kept;
  {
    detail::ShapeCache cache;
    kept = Get(cache, 1.5f);
  }
  EXPECT_FLOAT_EQ(static_cast<btSphereShape&>(*kept).getRadius(), 1.5f);
  kept.reset();  // tells no one: the cache is gone
}

TEST_F(ShapeCacheTest, ABuilderThatMakesNothingLeavesNothingKept) {
  detail::ShapeCache cache;
  EXPECT_EQ(cache.Get(Key(1), [](const detail::ShapeKey&) { return std::unique_ptr<btConvexShape>(); }), nullptr);
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
