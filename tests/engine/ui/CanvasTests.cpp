/*
 * Checks how canvases map their units to screen pixels, how a scaler picks the factor between the
 * two, and how canvases and groups higher up affect the objects below them. The numbers count on
 * an upright screen of 1080 by 1920, which is also the scaler's reference size; tests that need
 * another shape set it or pass it in. Corner 0 of a rectangle is its lower left and corner 2 its
 * upper right, and an overlay canvas has its world origin at the lower left of the screen.
 */
#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ReservedArea.h"

using namespace eng;

TEST_F(UiTest, AnOverlayCanvasCoversTheScreenInPixels) {
  Canvas* canvas = MakeCanvas("hud");
  const auto corners = RectTransform::Of(*canvas->gameObject()).GetWorldCorners();
  EXPECT_EQ(Vector2(corners[0]), Vector2(0, 0));
  EXPECT_EQ(Vector2(corners[2]), Vector2(1080, 1920));
  Screen::SetSize(1920, 1080);
  // The new screen size is taken up in a frame, so one has to run before the corners are read
  // again.
  engine.Frame();
  EXPECT_EQ(Vector2(RectTransform::Of(*canvas->gameObject()).GetWorldCorners()[2]), Vector2(1920, 1080))
      << "the canvas follows a turned screen";
}

// Both ratios are the same, 540 / 1080 and 960 / 1920, so the factor is 0.5 whichever side the
// scaler follows. The canvas keeps its size of 1080 by 1920 units. The size is set and the scaler
// added before the canvas, and no frame is run before the checks.
TEST_F(UiTest, ScalerKeepsTheReferenceLayoutOnASmallerScreen) {
  Screen::SetSize(540, 960);
  GameObject* go = GameObject::Create("hud");
  go->AddComponent<CanvasScaler>();
  auto* canvas = go->AddComponent<Canvas>();
  auto& rect = RectTransform::Of(*go);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  EXPECT_EQ(rect.rect().width, 1080);
  EXPECT_EQ(rect.rect().height, 1920);
  // A button 100 units right of the centre lands 50 pixels right of the screen centre.
  auto* button = MakePanel("button", &rect, {100, 0}, {10, 10});
  // The screen centre is (270, 480), and 100 units at factor 0.5 are 50 pixels.
  EXPECT_EQ(Vector2(button->gameObject()->transform().position()), Vector2(270 + 50, 480));
}

// The width ratio is 2160 / 1080 = 2 and the height ratio 1920 / 1920 = 1. Match 0 takes the width
// and 1 the height. Blending the logarithms half and half gives sqrt(2 * 1), about 1.414, where a
// plain average would give 1.5.
TEST_F(UiTest, ScalerBlendsWidthAndHeightInLogSpace) {
  CanvasScaler scaler;
  scaler.setMatchWidthOrHeight(0);
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(2160, 1920), 2.0f);
  scaler.setMatchWidthOrHeight(1);
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(2160, 1920), 1.0f);
  scaler.setMatchWidthOrHeight(0.5f);
  EXPECT_NEAR(scaler.ComputeScaleFactor(2160, 1920), std::sqrt(2.0f), 1e-5f);
  // In this mode the screen size plays no part; the factor set by hand is returned as it is.
  scaler.setUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  scaler.setScaleFactor(3);
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(2160, 1920), 3.0f);
}

// The factor is the smaller of the two ratios, so neither side overflows. For 1170 by 2532 these
// are 1.083 and 1.319, and the width decides; for 1920 by 1080 they are 1.778 and 0.5625, and the
// height does. The first of these shows that the factor may also exceed 1.
TEST_F(UiTest, AShrinkingScalerFitsTheWholeLayoutInAnyWindowShape) {
  CanvasScaler scaler;
  scaler.setShrinkToFit(true);
  struct Case {
    int width, height;
    float scale;
  };
  for (const Case& c : {Case{540, 960, 0.5f}, Case{1170, 2532, 1170.0f / 1080}, Case{1920, 1080, 1080.0f / 1920},
                        Case{800, 600, 600.0f / 1920}}) {
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(c.width, c.height), c.scale) << c.width << "x" << c.height;
    // The small allowance covers float rounding where the layout fits a side exactly.
    EXPECT_LE(1080 * c.scale, c.width + 1e-3f);
    EXPECT_LE(1920 * c.scale, c.height + 1e-3f);
  }
}

// A bar along the top and a strip along the bottom keep the world out of their rows of the
// screen; together they never take more than the cap.
TEST_F(UiTest, ReservedAreasGiveTheMarginsTheWorldKeepsClearOf) {
  Canvas* canvas = MakeCanvas("hud");
  // Positions count from the canvas centre, whose top edge is at 960. A bar 200 tall centred at
  // 860 therefore touches the top, and the strip touches the bottom at -960 in the same way.
  RectTransform* bar = MakePanel("bar", canvas, {0, 960 - 100}, {1000, 200});   // 200 tall at the top
  RectTransform* strip = MakePanel("strip", canvas, {0, -960 + 48}, {600, 96});  // 96 tall at the bottom
  EXPECT_EQ(ReservedArea::ScreenMargins(), ReservedArea::Margins{}) << "nothing reserved yet";
  bar->gameObject()->AddComponent<ReservedArea>();
  strip->gameObject()->AddComponent<ReservedArea>();
  ReservedArea::Margins margins = ReservedArea::ScreenMargins();
  // Margins are shares of the screen height, not pixels: 200 / 1920 is about 0.104.
  EXPECT_NEAR(margins.top, 200.0f / 1920, 1e-4f);
  EXPECT_NEAR(margins.bottom, 96.0f / 1920, 1e-4f);
  strip->gameObject()->SetActive(false);
  EXPECT_NEAR(ReservedArea::ScreenMargins().bottom, 0, 1e-6f) << "a hidden element reserves nothing";
  // The bar now takes 1800 of 1920 rows, a share of 0.9375, and its centre at 60 keeps its top
  // edge at 960. With the strip hidden, the sum must come out at the cap.
  bar->setSizeDelta({1000, 1800});
  bar->setAnchoredPosition({0, 960 - 900});
  margins = ReservedArea::ScreenMargins();
  EXPECT_NEAR(margins.top + margins.bottom, ReservedArea::MAX_TOTAL_SHARE, 1e-4f);
}

// The camera is moved and turned, so a canvas that ignored its position or rotation would miss the
// expected corners. Projected back through the camera, the canvas corners must fall on the screen
// corners, with a depth equal to the plane distance, in both projections.
TEST_F(UiTest, ACameraCanvasFillsTheCameraViewAtItsPlaneDistance) {
  for (bool orthographic : {false, true}) {
    GameObject* eye = GameObject::Create("ui camera");
    eye->transform().SetPositionAndRotation({5, 0, -20}, QuaternionFromEuler({0, 30, 0}));
    auto* camera = eye->AddComponent<Camera>();
    camera->setOrthographic(orthographic);
    Canvas* canvas = MakeCanvas("windows");
    canvas->setRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->setWorldCamera(camera);
    canvas->setPlaneDistance(100);
    // Applies the mode, camera and distance at once, without running a frame.
    canvas->Refresh();
    const auto corners = RectTransform::Of(*canvas->gameObject()).GetWorldCorners();
    const Vector3 lowLeft = camera->WorldToScreenPoint(corners[0]);
    const Vector3 highRight = camera->WorldToScreenPoint(corners[2]);
    EXPECT_NEAR(lowLeft.x, 0, 1e-2f) << "orthographic " << orthographic;
    EXPECT_NEAR(lowLeft.y, 0, 1e-2f);
    EXPECT_NEAR(highRight.x, 1080, 1e-2f);
    EXPECT_NEAR(highRight.y, 1920, 1e-2f);
    EXPECT_NEAR(lowLeft.z, 100, 1e-3f);
    // The canvas goes before the camera it was given, and both go at once so the next round starts
    // without them.
    DestroyImmediate(canvas->gameObject());
    DestroyImmediate(eye);
  }
}

TEST_F(UiTest, ACameraCanvasWithoutACameraIsAnOverlay) {
  Canvas* canvas = MakeCanvas("windows");
  canvas->setRenderMode(RenderMode::ScreenSpaceCamera);
  // The chosen mode stays a request: with no camera to fill, the canvas acts as an overlay and
  // covers the screen in pixels.
  EXPECT_EQ(canvas->effectiveRenderMode(), RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(Vector2(RectTransform::Of(*canvas->gameObject()).GetWorldCorners()[2]), Vector2(1080, 1920));
}

TEST_F(UiTest, NestedCanvasesTakeTheirRootsModeAndSortingUnlessOverridden) {
  Canvas* root = MakeCanvas("root", 4);
  GameObject* popup = GameObject::Create("popup", root->transform());
  auto* nested = popup->AddComponent<Canvas>();
  nested->setSortingOrder(9);
  EXPECT_FALSE(nested->isRootCanvas());
  EXPECT_EQ(nested->rootCanvas(), root);
  // The nested canvas keeps its own order of 9, but it has no effect until overriding is switched
  // on.
  EXPECT_EQ(nested->effectiveSortingOrder(), 4);
  nested->setOverrideSorting(true);
  EXPECT_EQ(nested->effectiveSortingOrder(), 9);
}

namespace {
// One row: the states of two groups, the outer one above the inner, and the state expected for an
// object below both.
struct GroupCase {
  const char* name;
  CanvasGroup::State outer;
  CanvasGroup::State inner;
  bool innerIgnoresParents;
  bool outerEnabled;
  CanvasGroup::State expected;
};

// States list alpha, interactable and blocksRaycasts. Alphas multiply, 0.5 * 0.5 = 0.25, and a
// flag holds only if both groups set it. Ignoring the parents leaves just the inner group's state,
// and a disabled group is passed over.
const GroupCase kGroups[] = {
    {"defaults", {1, true, true}, {1, true, true}, false, true, {1, true, true}},
    {"alphas multiply", {0.5f, true, true}, {0.5f, true, true}, false, true, {0.25f, true, true}},
    {"outer not interactable", {1, false, true}, {1, true, true}, false, true, {1, false, true}},
    {"inner not interactable", {1, true, true}, {1, false, true}, false, true, {1, false, true}},
    {"outer lets raycasts through", {1, true, false}, {1, true, true}, false, true, {1, true, false}},
    {"inner ignores its parents", {0.2f, false, false}, {0.5f, true, true}, true, true, {0.5f, true, true}},
    {"ignoring keeps its own flags", {1, true, true}, {0.5f, false, false}, true, true, {0.5f, false, false}},
    {"a disabled outer group counts for nothing", {0.1f, false, false}, {0.5f, true, true}, false, false,
     {0.5f, true, true}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// GroupCase. Failures then show the row's name.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class GroupNesting : public UiTest, public ::testing::WithParamInterface<GroupCase> {};

// Returns the group so that the caller can set the one property that differs between outer and
// inner.
CanvasGroup* AddGroup(GameObject& go, const CanvasGroup::State& s) {
  auto* g = go.AddComponent<CanvasGroup>();
  g->setAlpha(s.alpha);
  g->setInteractable(s.interactable);
  g->setBlocksRaycasts(s.blocksRaycasts);
  return g;
}
}  // namespace

// The middle object and the leaf have no group of their own, so the combination must pass through
// such objects on its way up.
TEST_P(GroupNesting, NestedGroupsCombine) {
  const GroupCase& c = GetParam();
  GameObject* outer = GameObject::Create("outer");
  GameObject* middle = GameObject::Create("middle", &outer->transform());
  GameObject* inner = GameObject::Create("inner", &middle->transform());
  GameObject* leaf = GameObject::Create("leaf", &inner->transform());
  AddGroup(*outer, c.outer)->setEnabled(c.outerEnabled);
  AddGroup(*inner, c.inner)->setIgnoreParentGroups(c.innerIgnoresParents);
  const CanvasGroup::State got = CanvasGroup::Effective(*leaf);
  EXPECT_NEAR(got.alpha, c.expected.alpha, 1e-6f);
  EXPECT_EQ(got.interactable, c.expected.interactable);
  EXPECT_EQ(got.blocksRaycasts, c.expected.blocksRaycasts);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupNesting, ::testing::ValuesIn(kGroups), [](const auto& info) {
  std::string name = info.param.name;
  // Test names may hold only letters, digits and underscores, so "alphas multiply" becomes
  // "alphas_multiply". The cast is needed because isalnum is undefined for negative char values.
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

// The group sits on the canvas object itself and still fades the image below it: 0.8 * 0.5 = 0.4.
// Only alpha changes, not the colour.
TEST_F(UiTest, AGraphicIsDrawnFadedByItsGroups) {
  Canvas* canvas = MakeCanvas("hud");
  canvas->gameObject()->AddComponent<CanvasGroup>()->setAlpha(0.5f);
  Image* image = MakeImage("bg", canvas, {0, 0}, {10, 10});
  image->setColor(Color(1, 0, 0, 0.8f));
  EXPECT_EQ(image->EffectiveColor(), Color(1, 0, 0, 0.4f));
  EXPECT_EQ(image->canvas(), canvas);
}
