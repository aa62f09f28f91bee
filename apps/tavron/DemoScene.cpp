/*
 * Builds a fixed sample board and its interface entirely in code. Load registers a scene whose
 * callback makes the camera, the board and the canvas, then loads that scene by the same path. The
 * camera stands at negative z, so a smaller z is nearer the viewer, and small z steps decide what
 * lies in front. Holes and plates are placed relative to the board and screws relative to their
 * plate, while the rope is computed from world positions once the screws exist.
 */
#include "apps/tavron/DemoScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/input/TouchLayer.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tavron {

using namespace eng;

namespace {

// Distances along z. A plate is 0.2 thick and layers are 0.3 apart, which leaves 0.1 of air
// between one plate's front and the next plate's back.
constexpr float kPlateDepth = 0.2f;
constexpr float kLayerGap = 0.3f;
constexpr float kBoardFront = -0.15f;

// One copy of each shape, shared by the renderers that show it; colour is given per renderer, so
// one hole mesh serves the board and every plate.
struct Meshes {
  std::shared_ptr<const Mesh> hole, screw, screwShadow;
};

Meshes MakeMeshes() {
  // A rim with the dark hole over it, both opaque and tinted by what the hole sits in:
  // see-through triangles cost the software renderer far more.
  Mesh hole = MeshBuilder::Disc(0.25f, 24, Color(0.84f, 0.84f, 0.84f, 1));
  // The radii 0.25 and 0.19 leave a visible rim 0.06 wide.
  hole.Append(MeshBuilder::Disc(0.19f, 24, Color(0.3f, 0.28f, 0.36f, 1)));
  Mesh screw = MeshBuilder::ScrewHead(ScrewHeadStyle{});
  Mesh shadow = MeshBuilder::Disc(0.27f, 24, Color(0.1f, 0.08f, 0.2f, 0.22f));
  return {std::make_shared<const Mesh>(std::move(hole)), std::make_shared<const Mesh>(std::move(screw)),
          std::make_shared<const Mesh>(std::move(shadow))};
}

// `localPosition` is relative to `parent`, so the new object moves with it.
GameObject* AddMesh(const std::string& name, Transform* parent, std::shared_ptr<const Mesh> mesh,
                    const Vector3& localPosition, const Color& color = Color::White()) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().setLocalPosition(localPosition);
  go->AddComponent<MeshRenderer>(std::move(mesh), color);
  return go;
}

// A hole on a face whose front is at `frontZ`, with a screw in it when asked.
Transform* AddHole(const Meshes& meshes, Transform* parent, const Vector2& at, float frontZ, bool screwed,
                   const Color& surface) {
  // Parts sit slightly in front of each other because surfaces at equal depth would flicker: the
  // hole is 0.002 before the face, the shadow 0.001 before the hole, and the screw 0.002 before
  // the hole.
  GameObject* hole = AddMesh("Hole", parent, meshes.hole, Vector3(at, frontZ - 0.002f), surface);
  if (screwed) {
    AddMesh("ScrewShadow", &hole->transform(), meshes.screwShadow, Vector3(0.05f, -0.06f, -0.001f));
    GameObject* screw = AddMesh("Screw", &hole->transform(), meshes.screw, Vector3(0, 0, -0.002f));
    // Derived from the position, so the picture is the same on every run: a screw at (2, 0) turns
    // 80 degrees, one at (0, 1.6) turns 40.
    screw->transform().setLocalEulerAngles(Vector3(0, 0, at.x * 40 + at.y * 25));  // slots at varied angles
    return &screw->transform();
  }
  return &hole->transform();
}

// `position` is relative to the board, and `outline` is relative to `position`. Layer 0 rests on
// the board; higher layers are nearer the camera.
struct PlateLayout {
  std::vector<Vector2> outline;
  Vector2 position;
  int layer;
  Color color;
  std::vector<Vector2> screws;  // local positions
};

// Appends the plate's screws to `screws` in layout order. BuildBoard picks the rope's ends by
// index from that list, so the order matters.
Transform* AddPlate(const Meshes& meshes, Transform* board, const PlateLayout& layout, std::vector<Transform*>& screws) {
  ExtrudeStyle style;
  style.depth = kPlateDepth;
  style.cornerRadius = 0.32f;
  style.bevel = 0.05f;
  auto mesh = std::make_shared<const Mesh>(MeshBuilder::ExtrudedPolygon(layout.outline, style));
  // Layer 0 starts at the board's front, -0.15; layer 2 starts at -0.15 - 0.6 = -0.75.
  const float base = kBoardFront - kLayerGap * float(layout.layer);
  // A soft shadow on whatever lies below, cast away from the light.
  auto shadow = std::make_shared<const Mesh>(
      MeshBuilder::FlatPolygon(layout.outline, style.cornerRadius, style.cornerSegments, Color(0.2f, 0.15f, 0.4f, 0.16f)));
  AddMesh("PlateShadow", board, shadow, Vector3(layout.position + Vector2(0.1f, -0.14f), base + kLayerGap - 0.01f));
  GameObject* plate = AddMesh("Plate", board, mesh, Vector3(layout.position, base), layout.color);
  // The plate reaches from its own origin towards the camera, so its front face is at -kPlateDepth
  // in local coordinates.
  for (const Vector2& s : layout.screws) screws.push_back(AddHole(meshes, &plate->transform(), s, -kPlateDepth, true, layout.color));
  return &plate->transform();
}

// Corners of a rectangle centred on the origin, counter-clockwise from the lower left: Box(2, 4)
// starts at (-1, -2). The L-shaped outline in BuildBoard runs the same way round.
std::vector<Vector2> Box(float w, float h) {
  return {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
}

void BuildCamera() {
  GameObject* go = GameObject::Create("Main Camera");
  go->setTag(Camera::kMainCameraTag);
  go->transform().setPosition(Vector3(0, -0.45f, -21));
  auto* camera = go->AddComponent<Camera>();
  camera->setFieldOfView(34);
  camera->setBackgroundColor(DemoPalette::kBackground);
}

void BuildBoard() {
  const Meshes meshes = MakeMeshes();
  GameObject* board = GameObject::Create("Board");
  ExtrudeStyle boardStyle;
  // The board's back is at its origin and its front at kBoardFront, so its depth is that constant
  // with the sign turned.
  boardStyle.depth = -kBoardFront;
  boardStyle.cornerRadius = 0.5f;
  boardStyle.bevel = 0.08f;
  board->AddComponent<MeshRenderer>(
      std::make_shared<const Mesh>(MeshBuilder::RoundedBox(Vector2(6.7f, 8.6f), boardStyle)), DemoPalette::kBoard);
  Transform* boardT = &board->transform();
  // Has to happen before the rope is made, because the rope copies the screws' world positions and
  // would not follow a later move.
  boardT->setPosition(Vector3(0, -0.5f, 0));

  // Free holes in the board itself.
  for (const Vector2& at : {Vector2(-2.75f, 3.65f), Vector2(2.75f, 3.65f), Vector2(-2.75f, -3.65f), Vector2(2.75f, -3.65f),
                            Vector2(0, -3.65f)})
    AddHole(meshes, boardT, at, kBoardFront, false, DemoPalette::kBoard);

  // Filled plate by plate: indices 0 and 1 come from the first plate, 2 and 3 from the second, 4
  // to 6 from the L-shaped one, 7 and 8 from the last.
  std::vector<Transform*> screws;
  const auto& colours = DemoPalette::kPlates;
  const std::vector<Vector2> ell = {{-1.3f, -1.1f}, {1.3f, -1.1f}, {1.3f, -0.1f}, {-0.3f, -0.1f}, {-0.3f, 1.1f},
                                    {-1.3f, 1.1f}};
  const std::vector<PlateLayout> plates = {
      {Box(5.2f, 1.7f), {0, 2.2f}, 0, colours[0], {{-2.0f, 0}, {2.0f, 0}}},
      {Box(1.7f, 4.6f), {-1.7f, -0.6f}, 1, colours[1], {{0, 1.6f}, {0, -1.6f}}},
      {ell, {1.0f, -1.4f}, 2, colours[2], {{-0.8f, 0.6f}, {0.8f, -0.6f}, {-0.8f, -0.6f}}},
      {Box(3.4f, 1.3f), {0.9f, 0.9f}, 3, colours[3], {{-1.15f, 0}, {1.15f, 0}}},
  };
  for (const PlateLayout& layout : plates) AddPlate(meshes, boardT, layout, screws);

  // A rope tied between two screws, sagging a little.
  GameObject* ropeGo = GameObject::Create("Rope");
  auto* rope = ropeGo->AddComponent<LineRenderer>();
  // Ties the first plate's left screw to the last screw of the L-shaped plate. Adding, removing or
  // reordering plates or screws before index 6 changes which screws are tied. The -0.1 brings the
  // ends towards the camera.
  const Vector3 a = screws[0]->position() + Vector3(0, 0, -0.1f), b = screws[6]->position() + Vector3(0, 0, -0.1f);
  std::vector<Vector3> points;
  for (int i = 0; i <= 12; ++i) {
    const float t = float(i) / 12.0f;
    // 4t(1 - t) is 0 at both ends and 1 in the middle, so the rope follows a parabola that hangs
    // 0.5 below the straight line at its lowest: i = 3 gives t = 0.25 and a drop of 0.375, i = 6
    // the full 0.5.
    points.push_back(glm::mix(a, b, t) + Vector3(0, -0.5f * 4 * t * (1 - t), -0.05f));
  }
  rope->SetPositions(std::move(points));
  rope->setWidth(0.07f);
  rope->setStartColor(Color(0.55f, 0.36f, 0.24f, 1));
  rope->setEndColor(Color(0.68f, 0.47f, 0.3f, 1));
}

// Both anchors are the same point of the parent, so `position` is an offset from that point and
// `size` is the element's own size.
RectTransform& Element(const std::string& name, Transform* parent, const Vector2& anchor, const Vector2& position,
                       const Vector2& size) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform& rect = RectTransform::Of(*go);
  rect.setAnchors(anchor, anchor);
  rect.setSizeDelta(size);
  rect.setAnchoredPosition(position);
  return rect;
}

Image* AddImage(RectTransform& rect, const std::string& sprite, const Color& color) {
  auto* image = rect.gameObject()->AddComponent<Image>();
  image->setSprite(sprite);
  image->setColor(color);
  return image;
}

Text* AddText(RectTransform& rect, const std::string& content, int size, const Color& color, bool bold) {
  auto* text = rect.gameObject()->AddComponent<Text>();
  text->setText(content);
  text->setFontSize(size);
  text->setColor(color);
  if (bold) text->setFont("DejaVuSans-Bold");
  return text;
}

// Covers the whole parent: anchors at opposite corners with no extra size. Element sets both
// anchors to one point, so they are set again here.
RectTransform& Fill(const std::string& name, Transform* parent) {
  RectTransform& rect = Element(name, parent, Vector2(0), Vector2(0), Vector2(0));
  rect.setAnchors(Vector2(0), Vector2(1));
  rect.setSizeDelta(Vector2(0));
  rect.setAnchoredPosition(Vector2(0));
  return rect;
}

void BuildInterface() {
  GameObject* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<Canvas>();
  auto* scaler = canvasGo->AddComponent<CanvasScaler>();
  scaler->setReferenceResolution(Vector2(1080, 1920));
  scaler->setMatchWidthOrHeight(0.5f);
  Transform* root = &canvasGo->transform();
  const Vector2 top(0.5f, 1), bottom(0.5f, 0);

  // Shadows are siblings of their shapes, not children, so moving a shape means moving its shadow
  // too. This one lies 8 units below the banner, the button's 13 below the button.
  RectTransform& bannerShadow = Element("BannerShadow", root, top, Vector2(-40, -138), Vector2(600, 150));
  AddImage(bannerShadow, "shadow:28", Color(0.25f, 0.2f, 0.45f, 0.25f));
  RectTransform& banner = Element("Banner", root, top, Vector2(-40, -130), Vector2(580, 140));
  AddImage(banner, "pill", Color(1, 1, 1, 0.96f));
  AddText(Fill("Label", &banner.gameObject()->transform()), "Level 12", 64, DemoPalette::kInk, true);

  RectTransform& timer = Element("Timer", root, Vector2(1, 1), Vector2(-110, -130), Vector2(130, 130));
  AddImage(timer, "circle", Color(1, 1, 1, 0.96f));
  Image* progress = AddImage(Fill("Progress", &timer.gameObject()->transform()), "ring:14", DemoPalette::kPlates[0]);
  progress->setType(ImageType::Filled);
  progress->setFillMethod(FillMethod::Radial360);
  progress->setFillOrigin(2);
  // The ring and the "42" are a still picture; nothing here advances them.
  progress->setFillAmount(0.7f);
  AddText(Fill("Seconds", &timer.gameObject()->transform()), "42", 46, DemoPalette::kInk, true);

  RectTransform& buttonShadow = Element("ButtonShadow", root, bottom, Vector2(0, 162), Vector2(560, 160));
  AddImage(buttonShadow, "shadow:30", Color(0.1f, 0.35f, 0.32f, 0.3f));
  RectTransform& button = Element("RestartButton", root, bottom, Vector2(0, 175), Vector2(520, 140));
  AddImage(button, "pill", DemoPalette::kButton);
  auto* restart = button.gameObject()->AddComponent<Button>();
  AddText(Fill("Label", &button.gameObject()->transform()), "Restart", 60, Color::White(), true);
  // A click shows the input path works: the banner counts the restarts.
  Ref<Text> title = banner.gameObject()->GetComponentInChildren<Text>();
  // The count lives inside the listener, which is why the lambda is mutable: the first click shows
  // "Restarted 1x". Only the banner's text changes; the board is not rebuilt.
  restart->onClick().AddListener([title, count = 0]() mutable {
    if (title) title->setText("Restarted " + std::to_string(++count) + "x");
  });
}

}  // namespace

void DemoScene::Load(Engine& engine) {
  Application::setTargetFrameRate(60);
  TouchLayer::Install(engine);
  // Registered before LoadScene, which asks for the scene by this path.
  engine.Scenes().AddToBuild(kPath, [](Scene&) {
    BuildCamera();
    BuildBoard();
    BuildInterface();
  });
  engine.Scenes().LoadScene(kPath);
}

}  // namespace tavron
