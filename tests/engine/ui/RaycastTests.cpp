/*
 * Asks UIRaycaster what lies under a screen point and checks both the hits and their order,
 * front-most first. Each test builds canvases and graphics with the fixture's helpers, changes one
 * property at a time, and compares the names found or whether anything was hit. No frame is run
 * between a change and the next query, so a query has to see the current hierarchy, flags and
 * transforms at once.
 */
#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRaycaster.h"

using namespace eng;

namespace {
// Keeps the order of RaycastAll, so a comparison with a list checks depth as well as membership.
std::vector<std::string> NamesAt(const Vector2& point) {
  std::vector<std::string> names;
  for (const RaycastResult& hit : UIRaycaster::RaycastAll(point)) names.push_back(hit.gameObject->name());
  return names;
}
}  // namespace

TEST_F(UiTest, LaterSiblingsAndChildrenAreOnTop) {
  Canvas* canvas = MakeCanvas("hud");
  Image* back = MakeImage("back", canvas, {0, 0}, {400, 400});
  MakeImage("front", canvas, {0, 0}, {200, 200});
  MakeImage("child of back", back, {0, 0}, {100, 100});
  // The child is above its parent, but "front" is a later sibling of "back" and so beats the whole
  // subtree of "back".
  EXPECT_EQ(NamesAt(Centre()), (std::vector<std::string>{"front", "child of back", "back"}));
  // At 150 to the right only "back" is left: it reaches 200 from the centre, "front" 100 and the
  // child 50.
  EXPECT_EQ(NamesAt(Centre() + Vector2(150, 0)), (std::vector<std::string>{"back"}));
  EXPECT_TRUE(NamesAt({5, 5}).empty());
  // Moving "back" to the end carries its child along, so both now come before "front".
  back->transform()->SetAsLastSibling();
  EXPECT_EQ(NamesAt(Centre()), (std::vector<std::string>{"child of back", "back", "front"}));
}

TEST_F(UiTest, SortingOrderBeatsHierarchyAndOverlayBeatsCameraCanvases) {
  GameObject* eye = GameObject::Create("ui camera");
  eye->transform().setPosition({0, 0, -10});
  auto* camera = eye->AddComponent<Camera>();
  // The order of 100 is far above those of the overlay canvases, yet its image is expected last:
  // the render mode is compared before the sorting order.
  Canvas* cameraCanvas = MakeCanvas("camera canvas", 100);
  cameraCanvas->setRenderMode(RenderMode::ScreenSpaceCamera);
  cameraCanvas->setWorldCamera(camera);
  Canvas* high = MakeCanvas("high", 5);
  Canvas* low = MakeCanvas("low", 1);
  MakeImage("on camera canvas", cameraCanvas, {0, 0}, {300, 300});
  MakeImage("on high", high, {0, 0}, {300, 300});
  MakeImage("on low", low, {0, 0}, {300, 300});
  EXPECT_EQ(NamesAt(Centre()), (std::vector<std::string>{"on high", "on low", "on camera canvas"}));
  // With 0 against 1, "high" falls behind "low", although nothing in the hierarchy moved.
  high->setSortingOrder(0);
  EXPECT_EQ(UIRaycaster::Raycast(Centre())->gameObject()->name(), "on low");
}

TEST_F(UiTest, GroupsThatLetRaycastsThroughHideTheirGraphics) {
  Canvas* canvas = MakeCanvas("hud");
  MakeImage("board blocker", canvas, {0, 0}, {1080, 1920});
  RectTransform* window = MakePanel("window", canvas, {0, 0}, {600, 600});
  auto* windowGroup = window->gameObject()->AddComponent<CanvasGroup>();
  RectTransform* content = MakePanel("content", window, {0, 0}, {600, 600});
  auto* contentGroup = content->gameObject()->AddComponent<CanvasGroup>();
  MakeImage("button", content, {0, 0}, {100, 100});
  ASSERT_EQ(NamesAt(Centre()).front(), "button");

  // The content's own group still blocks, but the setting of the window above it also counts, so
  // the button drops out and the blocker behind it is hit.
  windowGroup->setBlocksRaycasts(false);
  EXPECT_EQ(NamesAt(Centre()), (std::vector<std::string>{"board blocker"}));
  contentGroup->setIgnoreParentGroups(true);
  EXPECT_EQ(NamesAt(Centre()).front(), "button") << "a group that ignores its parents decides alone";
  // Both settings are put back first, so the alpha is the only thing the last check depends on.
  contentGroup->setIgnoreParentGroups(false);
  windowGroup->setBlocksRaycasts(true);
  windowGroup->setAlpha(0);
  EXPECT_EQ(NamesAt(Centre()).front(), "button") << "a transparent group still catches the finger";
}

TEST_F(UiTest, OnlyActiveEnabledRaycastTargetsUnderAnEnabledCanvasCount) {
  Canvas* canvas = MakeCanvas("hud");
  MakeImage("floor", canvas, {0, 0}, {1000, 1000});
  Image* image = MakeImage("image", canvas, {0, 0}, {100, 100});
  // A Text catches the pointer over its whole rectangle, even with no text set.
  auto* label = MakePanel("label", canvas, {0, 0}, {100, 100})->gameObject()->AddComponent<Text>();
  EXPECT_EQ(NamesAt(Centre()), (std::vector<std::string>{"label", "image", "floor"}));
  label->setRaycastTarget(false);
  image->setEnabled(false);
  EXPECT_EQ(NamesAt(Centre()), (std::vector<std::string>{"floor"}));
  // Enabled again before its object is deactivated, so the inactive object is the only reason left
  // for the image to be skipped.
  image->setEnabled(true);
  image->gameObject()->SetActive(false);
  EXPECT_EQ(NamesAt(Centre()), (std::vector<std::string>{"floor"}));
  canvas->setEnabled(false);
  EXPECT_FALSE(UIRaycaster::IsPointerOverUI(Centre()));
  canvas->setEnabled(true);
  EXPECT_TRUE(UIRaycaster::IsPointerOverUI(Centre()));
  // The floor covers x 40 to 1040 and y 460 to 1460, so the screen's far corner is bare even with
  // the canvas on.
  EXPECT_FALSE(UIRaycaster::IsPointerOverUI({1079, 1919}));
  DestroyImmediate(canvas->gameObject());
  EXPECT_FALSE(UIRaycaster::IsPointerOverUI(Centre()));
}

TEST_F(UiTest, AGraphicOutsideAnyCanvasCatchesNothing) {
  GameObject* loose = GameObject::Create("loose");
  // Placed exactly at the screen centre, so the lack of a canvas is what keeps it from being hit,
  // not its position.
  loose->transform().setPosition({540, 960, 0});
  loose->AddComponent<Image>();
  EXPECT_FALSE(UIRaycaster::IsPointerOverUI(Centre()));
}

TEST_F(UiTest, HitsFollowScaleAndRotation) {
  Canvas* canvas = MakeCanvas("hud");
  Image* bar = MakeImage("bar", canvas, {0, 0}, {400, 40});
  EXPECT_TRUE(UIRaycaster::IsPointerOverUI(Centre() + Vector2(150, 0)));
  // The bar reaches 200 sideways and 20 up. A quarter turn swaps the two, so the point 150 to the
  // right misses and the point 150 above hits.
  bar->transform()->setLocalEulerAngles({0, 0, 90});
  EXPECT_FALSE(UIRaycaster::IsPointerOverUI(Centre() + Vector2(150, 0)));
  EXPECT_TRUE(UIRaycaster::IsPointerOverUI(Centre() + Vector2(0, 150)));
  // Flattening one axis is enough: with a y scale of 0 the rectangle has no area left to hit.
  bar->transform()->setLocalScale({1, 0, 1});
  EXPECT_FALSE(UIRaycaster::IsPointerOverUI(Centre())) << "a button scaled to nothing is not there";
}

TEST_F(UiTest, ACameraCanvasIsHitWhereTheCameraShowsIt) {
  GameObject* eye = GameObject::Create("ui camera");
  auto* camera = eye->AddComponent<Camera>();
  Canvas* canvas = MakeCanvas("windows");
  canvas->setRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->setWorldCamera(camera);
  // Offsets count from the canvas centre, so the button's centre is at (540 - 440, 960 - 860) =
  // (100, 100) on the screen.
  MakeImage("corner button", canvas, {-440, -860}, {100, 100});
  EXPECT_TRUE(UIRaycaster::IsPointerOverUI({100, 100}));
  EXPECT_FALSE(UIRaycaster::IsPointerOverUI(Centre()));
  // The camera moves (a shake); the canvas goes with it, so the button stays on screen.
  eye->transform().setPosition({3, 2, 0});
  EXPECT_TRUE(UIRaycaster::IsPointerOverUI({100, 100}));
}
