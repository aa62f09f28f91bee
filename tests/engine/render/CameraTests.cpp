/*
 * Checks the camera's conversions between world, screen, viewport and rays on a 1080 x 1920
 * screen. The parameterised tests take each pose through the conversions and back, then compare
 * them with the camera's own matrices. The later tests fix concrete numbers, limits for unusable
 * settings, and which enabled cameras can be looked up. MakeCamera and DistanceToRay come from the
 * shared fixture header.
 */
#include <glm/gtc/matrix_access.hpp>

#include "RenderFixture.h"

using namespace eng;

namespace {
// One camera pose and a world point that must lie in front of it. The euler angles are in degrees.
// The name also becomes part of the test name, so it must stay unique once its punctuation is
// replaced.
struct PoseCase {
  const char* name;
  Vector3 position;
  Vector3 euler;
  bool orthographic;
  Vector3 world;
};

const PoseCase kPoses[] = {
    {"board camera, perspective", {0, 0, -10}, {0, 0, 0}, false, {1.5f, -2.0f, 0.0f}},
    {"board camera, orthographic", {0, 0, -10}, {0, 0, 0}, true, {1.5f, -2.0f, 0.0f}},
    {"tilted and turned, perspective", {3, 4, -8}, {20, -15, 10}, false, {0.5f, 1.0f, 2.0f}},
    {"tilted and turned, orthographic", {3, 4, -8}, {20, -15, 10}, true, {0.5f, 1.0f, 2.0f}},
    {"point far away", {0, 0, -10}, {0, 0, 0}, false, {40, 60, 300}},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the struct's raw bytes.
void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }

// RenderTest already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CameraRoundTrip : public RenderTest, public ::testing::WithParamInterface<PoseCase> {};
}  // namespace

TEST_P(CameraRoundTrip, WorldToScreenAndBackAndTheRayHitsThePoint) {
  const PoseCase& c = GetParam();
  Camera* camera = MakeCamera(c.position, QuaternionFromEuler(c.euler), c.orthographic);

  // The z of a screen point is its depth from the camera, which lets ScreenToWorldPoint pick one
  // point on the pixel's ray.
  const Vector3 screen = camera->WorldToScreenPoint(c.world);
  EXPECT_GT(screen.z, 0) << "the point lies in front of the camera";
  const Vector3 back = camera->ScreenToWorldPoint(screen);
  EXPECT_NEAR(glm::distance(back, c.world), 0, 1e-3f);

  const Ray ray = camera->ScreenPointToRay(Vector2(screen));
  // DistanceToRay measures to the endless line, so a point behind the origin would pass too; the
  // dot product below rules that out.
  EXPECT_NEAR(DistanceToRay(ray, c.world), 0, 1e-3f);
  EXPECT_GT(glm::dot(c.world - ray.origin, ray.direction), 0) << "the ray runs towards the point";
  EXPECT_NEAR(glm::distance(ray.origin, camera->ScreenToWorldPoint({Vector2(screen), camera->nearClipPlane()})), 0,
              1e-3f)
      << "the ray starts on the near plane";

  const Vector3 viewport = camera->WorldToViewportPoint(c.world);
  // The tolerance is looser in pixels, which run to 1920, than in viewport units, where the screen
  // spans 0 to 1.
  EXPECT_NEAR(glm::distance(camera->ViewportToScreenPoint(viewport), screen), 0, 1e-2f);
  EXPECT_NEAR(glm::distance(camera->ScreenToViewportPoint(screen), viewport), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(camera->ViewportToWorldPoint(viewport), c.world), 0, 1e-3f);
}

TEST_P(CameraRoundTrip, MatricesProjectLikeTheConversions) {
  const PoseCase& c = GetParam();
  Camera* camera = MakeCamera(c.position, QuaternionFromEuler(c.euler), c.orthographic);
  // Vectors are columns, so the product applies from the right: world to camera first, then
  // projection.
  const Vector4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix() * Vector4(c.world, 1);
  // The division by w gives the perspective shrinking; in an orthographic view w is 1 and changes
  // nothing.
  const Vector3 ndc = Vector3(clip) / clip.w;
  const Vector3 viewport = camera->WorldToViewportPoint(c.world);
  // Maps -1..1 to the viewport's 0..1: the centre, 0, becomes 0.5.
  EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f);
  EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f);
  // Camera space looks along +z, so its z equals the viewport depth without a change of sign.
  EXPECT_NEAR((camera->worldToCameraMatrix() * Vector4(c.world, 1)).z, viewport.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Poses, CameraRoundTrip, ::testing::ValuesIn(kPoses),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores here: "board
                           // camera, perspective" becomes "board_camera__perspective". The cast
                           // matters because isalnum is undefined for negative char values.
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST_F(RenderTest, BoardCameraSeesXRightAndYUpWithTheOriginAtTheCentre) {
  Camera* camera = MakeCamera({0, 0, -10}, QuaternionIdentity(), false);
  // Half of 1080 x 1920 gives 540 and 960; the depth is the 10 units from the camera at z = -10.
  const Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 540, 1e-3f);
  EXPECT_NEAR(centre.y, 960, 1e-3f);
  EXPECT_NEAR(centre.z, 10, 1e-4f);
  EXPECT_GT(camera->WorldToScreenPoint({1, 0, 0}).x, 540);
  EXPECT_GT(camera->WorldToScreenPoint({0, 1, 0}).y, 960);
  // A 60-degree vertical view 10 units away is 2*10*tan(30) high: its top edge is y = 5.7735.
  EXPECT_NEAR(camera->WorldToViewportPoint({0, 10 * std::tan(30 * Mathf::Deg2Rad), 0}).y, 1, 1e-4f);
  const Ray ray = camera->ScreenPointToRay(Vector2(540, 960));
  EXPECT_NEAR(glm::distance(ray.direction, kForward), 0, 1e-5f);
}

TEST_F(RenderTest, OrthographicSizeIsHalfTheViewHeight) {
  Camera* camera = MakeCamera({0, 0, -10}, QuaternionIdentity(), true);
  camera->setOrthographicSize(8);
  EXPECT_NEAR(camera->WorldToViewportPoint({0, 8, 0}).y, 1, 1e-5f);
  // The aspect is 1080 / 1920 = 0.5625, so the right edge lies at x = 4.5. The z of 42 shows that
  // depth does not move a point sideways in this view.
  EXPECT_NEAR(camera->WorldToViewportPoint({8 * camera->aspect(), 0, 42}).x, 1, 1e-5f);
  const Ray a = camera->ScreenPointToRay(Vector2(0, 0)), b = camera->ScreenPointToRay(Vector2(1080, 1920));
  EXPECT_NEAR(glm::distance(a.direction, b.direction), 0, 1e-6f) << "orthographic rays run parallel";
}

TEST_F(RenderTest, ClipPlanesAndFieldOfViewStayUsable) {
  Camera* camera = MakeCamera({0, 0, 0}, QuaternionIdentity(), false);
  // Zero would put the near plane at the eye, where the perspective projection breaks down, so the
  // setter has to keep it positive.
  camera->setNearClipPlane(0);
  EXPECT_GT(camera->nearClipPlane(), 0);
  camera->setFarClipPlane(-5);
  EXPECT_GT(camera->farClipPlane(), camera->nearClipPlane());
  camera->setFieldOfView(500);
  EXPECT_LE(camera->fieldOfView(), 179);
  // The depth is 0 here, so an unguarded perspective division would give infinity or NaN.
  const Vector3 onAxis = camera->WorldToViewportPoint({0, 0, 0});
  EXPECT_TRUE(std::isfinite(onAxis.x) && std::isfinite(onAxis.y)) << "a point at the eye gives no NaN";
}

TEST_F(RenderTest, AScreenNotReportedYetCountsAsOnePixel) {
  // Overrides the size set by the fixture. Counting it as one pixel keeps a zero out of the aspect
  // ratio and the pixel divisions.
  Screen::SetSize(0, 0);
  Camera* camera = MakeCamera({0, 0, -10}, QuaternionIdentity(), false);
  EXPECT_EQ(camera->pixelWidth(), 1);
  EXPECT_TRUE(std::isfinite(camera->WorldToScreenPoint({1, 1, 0}).x));
}

TEST_F(RenderTest, MainAndTaggedCamerasAreTheEnabledOnes) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* ui = MakeCamera({0, 0, 0}, QuaternionIdentity(), true, "UICamera");
  ui->setDepth(5);
  // Carries the default "MainCamera" tag, so nothing but its disabled state keeps main() from
  // returning it.
  Camera* disabledMain = MakeCamera({0, 0, 0}, QuaternionIdentity(), false);
  disabledMain->setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr) << "a disabled camera is not the main camera";
  Camera* board = MakeCamera({0, 0, -10}, QuaternionIdentity(), false);
  EXPECT_EQ(Camera::main(), board);
  EXPECT_EQ(Camera::FindByTag("UICamera"), ui);
  // Tags are compared with their case.
  EXPECT_EQ(Camera::FindByTag("MAINCamera"), nullptr);
  // ui was created first but has depth 5, so the order comes from depth, not creation. The
  // disabled camera is left out.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{board, ui})) << "lowest depth first";

  // Deactivating the object hides the camera although its own enabled flag is untouched, and
  // reactivating restores it.
  board->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  board->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), board);
  // Takes effect at once, with no frame in between, so the lookups must not still hold the dead
  // camera.
  DestroyImmediate(board->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{ui}));
}
