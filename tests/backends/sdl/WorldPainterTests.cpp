/*
 * Checks which meshes and lines the world painter turns into triangles for a camera, in which
 * order and at which pixels. The fixture's Paint fills a cleared draw list and returns the
 * triangle colours in drawing order, so order is tested by giving objects different colours.
 * Positions are read from the list itself, which still holds the last painting. The painter has no
 * depth buffer to lean on in these checks: what is nearer has to come later in the list.
 */
#include "backends/sdl/WorldPainter.h"

#include "SceneFixture.h"
#include "engine/render/LineRenderer.h"

using namespace eng;
using eng::sdl::ToSdlColor;

namespace {
// The two colours differ in every channel but alpha, so the colour of a triangle tells which
// object it came from.
const Color kFar(0.2f, 0.4f, 0.6f, 1);
const Color kNear(0.9f, 0.3f, 0.1f, 1);

class WorldPainterTest : public SceneTest {
 protected:
  // Each call starts from an empty list, so a result never holds triangles of an earlier painting.
  std::vector<SDL_Color> Paint(Camera& camera) {
    list.Clear();
    painter.Paint(camera, {kSize, kSize}, list);
    return TriangleColors(list);
  }
  sdl::WorldPainter painter;
};
}  // namespace

TEST_F(WorldPainterTest, DrawsFarObjectsFirstWhateverTheHierarchyOrder) {
  Camera* camera = MakeCamera();
  // The camera looks towards growing z, so z -1 is nearer than z 0. The nearer disc is made first,
  // which would put it underneath if creation order decided.
  MakeDisc({0, 0, -1}, kNear);
  MakeDisc({0.5f, 0, 0}, kFar);
  const auto colors = Paint(*camera);
  ASSERT_FALSE(colors.empty());
  EXPECT_TRUE(SameColor(colors.front(), ToSdlColor(kFar)));
  EXPECT_TRUE(SameColor(colors.back(), ToSdlColor(kNear)));
}

TEST_F(WorldPainterTest, ASortingOffsetDrawsAnObjectAsIfNearer) {
  Camera* camera = MakeCamera();
  // The gap in depth is 0.01 and the offset is 0.5, so the offset outweighs the gap and the disc
  // behind is drawn last.
  MakeDisc({0, 0, -0.01f}, kNear);
  MakeDisc({0, 0, 0}, kFar)->setSortingOffset(0.5f);
  const auto colors = Paint(*camera);
  EXPECT_TRUE(SameColor(colors.back(), ToSdlColor(kFar)));
}

TEST_F(WorldPainterTest, LeavesOutWhatTheCameraCannotOrShouldNotSee) {
  struct Case {
    const char* name;
    // Takes the camera as well, because the far plane and the culling mask are set there and not
    // on the renderer.
    std::function<void(MeshRenderer&, Camera&)> change;
  };
  const Case cases[] = {
      {"turned away", [](MeshRenderer& r, Camera&) { r.transform()->setEulerAngles({0, 180, 0}); }},
      {"hidden", [](MeshRenderer& r, Camera&) { r.setVisible(false); }},
      {"disabled", [](MeshRenderer& r, Camera&) { r.setEnabled(false); }},
      {"object inactive", [](MeshRenderer& r, Camera&) { r.gameObject()->SetActive(false); }},
      {"fully transparent", [](MeshRenderer& r, Camera&) { r.setAlpha(0); }},
      {"behind the camera", [](MeshRenderer& r, Camera&) { r.transform()->setPosition({0, 0, -20}); }},
      {"beyond the far plane", [](MeshRenderer& r, Camera& c) { c.setFarClipPlane(5); (void)r; }},
      {"layer outside the culling mask",
       [](MeshRenderer& r, Camera& c) {
         // The mask has every bit set but bit 5. The disc must move to layer 5 for it to matter,
         // as other layers stay visible.
         r.gameObject()->setLayer(5);
         c.setCullingMask(~(1u << 5));
       }},
  };
  for (const Case& c : cases) {
    Camera* camera = MakeCamera();
    MeshRenderer* disc = MakeDisc({0, 0, 0}, kNear);
    // Without this a disc that was never visible would pass every case for the wrong reason.
    EXPECT_FALSE(Paint(*camera).empty()) << c.name << ": visible before the change";
    c.change(*disc, *camera);
    EXPECT_TRUE(Paint(*camera).empty()) << c.name;
    // Both are removed at once so that a changed disc or camera cannot affect the next case.
    DestroyImmediate(disc->gameObject());
    DestroyImmediate(camera->gameObject());
  }
}

TEST_F(WorldPainterTest, AMirroredObjectStillShowsItsFront) {
  Camera* camera = MakeCamera();
  // A negative scale on one axis reverses the winding of the triangles on screen. Telling front
  // from back by winding alone would then drop the whole disc, as it does for one that is turned
  // away.
  MakeDisc({0, 0, 0}, kNear)->transform()->setLocalScale({-1, 1, 1});
  EXPECT_EQ(Paint(*camera).size(), 14u) << "a 16-sided disc is 14 triangles";
}

TEST_F(WorldPainterTest, PlacesVerticesWhereTheCameraSaysWithYDown) {
  // The two projections map depth differently, so each is compared with the camera's own answer.
  for (bool orthographic : {false, true}) {
    Camera* camera = MakeCamera(orthographic);
    auto mesh = std::make_shared<Mesh>();
    // The first corner has different x and y and lies off the middle, so swapped or unflipped axes
    // would show. The corners run counter-clockwise as the camera sees them, as in the sorting
    // test below.
    mesh->AddTriangle({1, 2, 0}, {2, 2, 0}, {1, 3, 0}, Color::White());
    GameObject* go = GameObject::Create("tri");
    go->AddComponent<MeshRenderer>(mesh);
    Paint(*camera);
    ASSERT_EQ(list.vertices().size(), 3u);
    const Vector3 expected = camera->WorldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(list.vertices()[0].position.x, expected.x, 1e-3f);
    // The camera counts screen y from the bottom and the draw list from the top, hence the
    // subtraction.
    EXPECT_NEAR(list.vertices()[0].position.y, kSize - expected.y, 1e-3f);
    DestroyImmediate(go);
    DestroyImmediate(camera->gameObject());
  }
}

TEST_F(WorldPainterTest, SortsTrianglesWithinAMeshWhenAsked) {
  Camera* camera = MakeCamera();
  auto mesh = std::make_shared<Mesh>();
  mesh->AddTriangle({-1, -1, -1}, {1, -1, -1}, {0, 1, -1}, kNear);  // nearer, listed first
  mesh->AddTriangle({-1, -1, 0}, {1, -1, 0}, {0, 1, 0}, kFar);
  GameObject::Create("folded")->AddComponent<MeshRenderer>(mesh)->setSortTriangles(false);
  auto colors = Paint(*camera);
  ASSERT_EQ(colors.size(), 2u);
  EXPECT_TRUE(SameColor(colors[0], ToSdlColor(kNear))) << "in mesh order unless asked";
  // The flag is changed on the same renderer, so the second painting must follow the new setting
  // and not an order kept from the first.
  GameObject::Find("folded")->GetComponent<MeshRenderer>()->setSortTriangles(true);
  colors = Paint(*camera);
  EXPECT_TRUE(SameColor(colors[0], ToSdlColor(kFar)));
}

TEST_F(WorldPainterTest, DrawsLinesAsStripsOfTheirWorldWidthAndColours) {
  Camera* camera = MakeCamera(true);  // 20 pixels per unit
  auto* line = GameObject::Create("rope")->AddComponent<LineRenderer>();
  line->SetPositions({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}});
  line->setWidth(0.5f);
  line->setStartColor(Color::Black());
  line->setEndColor(Color::White());
  Paint(*camera);
  // Three points make two segments, and each segment is a quad of two triangles.
  ASSERT_EQ(list.triangleCount(), 4);
  // A width of 0.5 is 10 pixels at this scale, so every corner lies 5 pixels above or below the
  // line at y 100.
  for (const SDL_Vertex& v : list.vertices()) EXPECT_NEAR(std::fabs(v.position.y - 100), 5, 1e-3f);
  // The ends at x -1 and 1 are 20 pixels from the middle at 100: 80 and 120, with nothing added
  // beyond the end points.
  EXPECT_NEAR(list.vertices().front().position.x, 80, 1e-3f);
  EXPECT_NEAR(list.vertices().back().position.x, 120, 1e-3f);
  EXPECT_EQ(list.vertices().front().color.r, 0);
  // The first point's two corners come first, so index 2 belongs to the middle point. Half of 255
  // is 127.5, which rounds to 128.
  EXPECT_EQ(list.vertices()[2].color.r, 128) << "the middle point is half way along";
  EXPECT_EQ(list.vertices().back().color.r, 255);
}

TEST_F(WorldPainterTest, ALineCrossingBehindTheCameraIsLeftOut) {
  Camera* camera = MakeCamera();
  auto* line = GameObject::Create("rope")->AddComponent<LineRenderer>();
  // The first point is in view and the second is behind the camera. The line is dropped whole and
  // not cut off where it passes the camera.
  line->SetPositions({{0, 0, 0}, {0, 0, -30}});
  Paint(*camera);
  EXPECT_EQ(list.triangleCount(), 0);
}
