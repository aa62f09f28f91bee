// Collider shapes and their bodies, bounds, the layer matrix's input checks and the module's install.
#include "engine/physics/Bounds.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;

namespace {
// Each corner is judged by its distance from the expected one, so 1e-4 bounds the error of all
// three axes together.
void ExpectBounds(const Bounds& b, const Vector3& min, const Vector3& max) {
  EXPECT_NEAR(glm::distance(b.min(), min), 0.0f, 1e-4f) << b.min().x << " " << b.min().y << " " << b.min().z;
  EXPECT_NEAR(glm::distance(b.max(), max), 0.0f, 1e-4f) << b.max().x << " " << b.max().y << " " << b.max().z;
}

// Collects the error messages logged while it lives.
class ErrorLog {
 public:
  ErrorLog() {
    Log::SetFilterLogType(LogType::Warning);
    Log::SetConsoleOutput(false);
    // The listener holds a pointer to this object, so the destructor must remove it, by id_,
    // before `messages` is gone.
    id_ = Log::AddListener([this](LogType type, const std::string& text) {
      if (type == LogType::Error) messages.push_back(text);
    });
  }
  ~ErrorLog() { Log::RemoveListener(id_); }
  std::vector<std::string> messages;

 private:
  int id_ = 0;
};
}  // namespace

// The tree is root (body) > middle > a and inner > b. Giving inner a body takes b over from the
// root's body, destroying that body gives b back, and unparenting b leaves it with none.
TEST_F(PhysicsTest, AColliderBelongsToTheNearestBodyUpItsHierarchy) {
  GameObject* root = GameObject::Create("root");
  auto* outer = root->AddComponent<Rigidbody>();
  GameObject* middle = GameObject::Create("middle", &root->transform());
  BoxCollider* underOuter = Box("a", {0, 0, 0}, {1, 1, 1}, Layers::Default, &middle->transform());
  GameObject* inner = GameObject::Create("inner", &middle->transform());
  BoxCollider* underInner = Box("b", {0, 0, 3}, {1, 1, 1}, Layers::Default, &inner->transform());
  EXPECT_EQ(underOuter->attachedRigidbody(), outer);
  EXPECT_EQ(underInner->attachedRigidbody(), outer);

  auto* innerBody = inner->AddComponent<Rigidbody>();
  EXPECT_EQ(underInner->attachedRigidbody(), innerBody);
  // The lookup above must be right at once; the bodies' own collider lists are read only after
  // this sync.
  Physics::SyncTransforms();
  EXPECT_EQ(outer->colliders(), std::vector<Collider*>{underOuter});
  EXPECT_EQ(innerBody->colliders(), std::vector<Collider*>{underInner});

  // Starting at z 1, the ray is already past box a, which ends at z 0.5, so the first thing it can
  // meet is b, whose front is at z 2.5.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 1}, kForward), hit));
  EXPECT_EQ(hit.rigidbody, innerBody);

  DestroyImmediate(innerBody);
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 1}, kForward), hit));
  EXPECT_EQ(hit.rigidbody, outer);
  // Moved out from under every body, it stands alone.
  underInner->transform()->SetParent(nullptr);
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 1}, kForward), hit));
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(outer->colliders(), std::vector<Collider*>{underOuter});
}

TEST_F(PhysicsTest, BoundsFollowPoseAndScale) {
  BoxCollider* box = Box("box", {1, 2, 3}, {2, 1, 1});
  box->setCenter({0.5f, 0, 0});
  ExpectBounds(box->bounds(), {0.5f, 1.5f, 2.5f}, {2.5f, 2.5f, 3.5f});
  box->transform()->setRotation(QuaternionAngleAxis(90, kForward));  // x goes to y
  // The turn carries the centre offset along: (0.5, 0, 0) becomes (0, 0.5, 0), so the centre is
  // (1, 2.5, 3) and the long side covers y 1.5..3.5.
  ExpectBounds(box->bounds(), {0.5f, 1.5f, 2.5f}, {1.5f, 3.5f, 3.5f});
  box->transform()->setRotation(QuaternionIdentity());
  box->transform()->setLocalScale({2, 1, 1});
  // Scale stretches the offset as well as the size: centre x is 1 + 2 * 0.5 = 2 and half the width
  // is 2, so x runs 0..4.
  ExpectBounds(box->bounds(), {0, 1.5f, 2.5f}, {4, 2.5f, 3.5f});

  SphereCollider* ball = Ball("ball", {0, 0, 0}, 0.5f);
  ball->transform()->setLocalScale({1, 3, 1});  // a sphere takes its largest scale
  ExpectBounds(ball->bounds(), {-1.5f, -1.5f, -1.5f}, {1.5f, 1.5f, 1.5f});

  box->setEnabled(false);
  EXPECT_EQ(box->bounds().size(), Vector3(0));
}

// The height counts the caps: with height 3 and radius 0.5 the capsule reaches 1.5 from its centre
// along its axis and 0.5 across it.
TEST_F(PhysicsTest, CapsulesLieAlongTheirAxisWithTheirCapsInTheirHeight) {
  GameObject* go = GameObject::Create("capsule");
  auto* capsule = go->AddComponent<CapsuleCollider>();
  capsule->setRadius(0.5f);
  capsule->setHeight(3);
  struct Row {
    Axis axis;
    Vector3 halfSize;
  } rows[] = {{Axis::X, {1.5f, 0.5f, 0.5f}}, {Axis::Y, {0.5f, 1.5f, 0.5f}}, {Axis::Z, {0.5f, 0.5f, 1.5f}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.axis));
    capsule->setDirection(row.axis);
    ExpectBounds(capsule->bounds(), -row.halfSize, row.halfSize);
  }
  capsule->setHeight(0.4f);  // shorter than its caps: a sphere
  ExpectBounds(capsule->bounds(), Vector3(-0.5f), Vector3(0.5f));
}

TEST_F(PhysicsTest, AMeshColliderIsTheHullOfItsVerticesAndKeepsItsShapeOnBadInput) {
  GameObject* go = GameObject::Create("wedge");
  auto* mesh = go->AddComponent<MeshCollider>();
  RaycastHit hit;
  // Without vertices there is no shape, so the collider stays out of the world.
  EXPECT_FALSE(mesh->isInWorld());
  EXPECT_FALSE(Physics::Raycast(Ray({0.2f, 0.2f, -5}, kForward), hit));

  // A wedge: full height at x = 0, none at x = 1; an inner point changes nothing.
  ASSERT_TRUE(
      mesh->SetConvexVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {0.2f, 0.2f, 0.5f}}));
  // The slanted side is the line x + y = 1. This ray has 0.95 and hits; the one below has 1.05 and
  // misses, although both lie within the bounding box.
  ASSERT_TRUE(Physics::Raycast(Ray({0.4f, 0.55f, -5}, kForward), hit));
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast(Ray({0.5f, 0.55f, -5}, kForward), hit));

  // Mirrored by its scale, it stays a mirror image.
  go->transform().setLocalScale({-1, 1, 1});
  EXPECT_TRUE(Physics::Raycast(Ray({-0.4f, 0.55f, -5}, kForward), hit));
  EXPECT_FALSE(Physics::Raycast(Ray({0.4f, 0.55f, -5}, kForward), hit));

  ErrorLog errors;
  // One bad number refuses the whole call with a single error, which names the object and the
  // vertex's index. The former hull, still mirrored, must go on answering the ray below.
  EXPECT_FALSE(mesh->SetConvexVertices({{0, 0, 0}, {NAN, 0, 0}}));
  ASSERT_EQ(errors.messages.size(), 1u);
  EXPECT_NE(errors.messages[0].find("'wedge': vertex 1"), std::string::npos) << errors.messages[0];
  EXPECT_TRUE(Physics::Raycast(Ray({-0.4f, 0.55f, -5}, kForward), hit));
}

// No SyncTransforms is called, so each query has to bring in the changed shape itself. For the
// box, x 0.8 lies outside the half width 0.5 but inside the new 1.
TEST_F(PhysicsTest, ShapeChangesTakeEffectAtTheNextQuery) {
  BoxCollider* box = Box("box", {0, 0, 0}, {1, 1, 1});
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Ray({0.8f, 0, -5}, kForward), hit));
  box->setSize({2, 1, 1});
  EXPECT_TRUE(Physics::Raycast(Ray({0.8f, 0, -5}, kForward), hit));
  SphereCollider* ball = Ball("ball", {0, 5, 0}, 0.1f);
  EXPECT_FALSE(Physics::Raycast(Ray({0.3f, 5, -5}, kForward), hit));
  ball->setRadius(0.4f);
  EXPECT_TRUE(Physics::Raycast(Ray({0.3f, 5, -5}, kForward), hit));
}

// The distance runs along the ray to where its line enters the box, which spans -1..1 on each
// axis. From inside, that point is behind the origin: from x 0.5 towards +x the line enters at x
// -1, giving -1.5. The slanted ray enters at (-1, 0, -1), 4 away on two axes, hence sqrt(32).
TEST(PhysicsBounds, IntersectRayGivesTheEntryDistanceNegativeFromInside) {
  const Bounds box({0, 0, 0}, {2, 2, 2});
  struct Row {
    const char* what;
    Ray ray;
    bool meets;
    float distance;
  } rows[] = {
      {"from outside, straight on", Ray({0, 0, -5}, kForward), true, 4},
      {"from outside, at a slant", Ray({-5, 0, -5}, {1, 0, 1}), true, std::sqrt(32.0f)},
      {"from the centre", Ray({0, 0, 0}, kRight), true, -1},
      {"from inside, off centre", Ray({0.5f, 0, 0}, kRight), true, -1.5f},
      {"pointing away", Ray({0, 0, -5}, -kForward), false, 0},
      {"passing beside", Ray({0, 1.5f, -5}, kForward), false, 0},
      {"along a face", Ray({1, 0, -5}, kForward), true, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    float distance = 0;
    ASSERT_EQ(box.IntersectRay(row.ray, distance), row.meets);
    if (row.meets) {
      EXPECT_NEAR(distance, row.distance, 1e-5f);
    }
  }
}

TEST_F(PhysicsTest, TheLayerMatrixRefusesLayersOutsideTheRange) {
  ErrorLog errors;
  Physics::IgnoreLayerCollision(3, 32);
  Physics::IgnoreLayerCollision(-1, 3);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 40));
  ASSERT_EQ(errors.messages.size(), 3u);
  EXPECT_NE(errors.messages[0].find("layer 32 is outside 0..31"), std::string::npos) << errors.messages[0];
  EXPECT_NE(errors.messages[1].find("layer -1"), std::string::npos) << errors.messages[1];
  // Had 32 or -1 been wrapped round to a layer in range, a pair in this row would now be ignored.
  for (int layer = 0; layer < Layers::Count; ++layer) EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, layer));
  // Layer 31 is the last one allowed, and its bit is the sign bit of an int, hence the cast in the
  // expected mask. The fixture's destructor resets the matrix, so this pair does not reach other
  // tests.
  Physics::IgnoreLayerCollision(31, 31);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(31, 31));
  EXPECT_EQ(Layers::Mask(31), static_cast<int>(0x80000000u));
  EXPECT_EQ(Layers::Mask(32), 0);
}

TEST(PhysicsModuleInstall, StepsTheEngineItWasLastInstalledOn) {
  HeadlessBackend backend(0.02);
  {
    Engine first(backend);
    PhysicsModule::Install(first);
    EXPECT_TRUE(PhysicsModule::isInstalled());
  }
  EXPECT_FALSE(PhysicsModule::isInstalled());  // gone with its engine

  Engine second(backend);
  PhysicsModule::Install(second);
  GameObject* go = GameObject::Create("body");
  auto* body = go->AddComponent<Rigidbody>();
  go->AddComponent<SphereCollider>();
  body->MovePosition({1, 0, 0});
  // MovePosition waits for a step to carry it out. It takes two frames because the first frame of
  // a new engine's clock has no time in it.
  second.RunFrames(2);
  EXPECT_EQ(body->position(), Vector3(1, 0, 0));

  PhysicsModule::Uninstall();
  body->MovePosition({2, 0, 0});
  second.RunFrames(2);
  EXPECT_EQ(body->position(), Vector3(1, 0, 0));  // no steps without the module
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(Ray({1, 0, -5}, kForward), hit));  // queries still work
}
