/*
 * Checks what the UI painter puts into a draw list for a small tree of canvases, images and
 * labels. A test builds the elements under a canvas, calls the fixture's Paint, and then reads
 * positions, colours, batches and triangle counts back from the list. Labels are rendered by a
 * fake source that records each request and answers with a fixed-size picture, so no font is
 * needed. Expected numbers follow from a square target whose middle is at pixel (100, 100), with y
 * growing downwards.
 */
#include "backends/sdl/UiPainter.h"

#include "SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace eng;
using eng::sdl::ToSdlColor;

namespace {

// Hands out a fixed-size picture and remembers what was asked.
class FakeText : public sdl::TextSource {
 public:
  // The answer is 40x10 whatever the text or size, so tests can work out where a label lands. The
  // texture pointer is just the address of marker, good for comparing and not for drawing.
  sdl::TextImage Render(const sdl::TextRequest& request) override {
    requests.push_back(request);
    return {reinterpret_cast<SDL_Texture*>(&marker), 40, 10};
  }
  std::vector<sdl::TextRequest> requests;
  // Its value is never read; its address stands for the texture.
  int marker = 0;
};

const Color kRed(1, 0, 0, 1);
const Color kBlue(0, 0, 1, 1);

// The painter is built from the text source, so text has to stay declared before painter.
class UiPainterTest : public SceneTest {
 protected:
  Canvas* MakeCanvas(int sortingOrder = 0, float scale = 1) {
    GameObject* go = GameObject::Create("canvas");
    auto* canvas = go->AddComponent<Canvas>();
    canvas->setSortingOrder(sortingOrder);
    canvas->setScaleFactor(scale);
    canvas->Refresh();
    return canvas;
  }
  // An element centred on its anchor point (fractions of the parent).
  GameObject* Element(Transform* parent, const Vector2& anchor, const Vector2& position, const Vector2& size) {
    // Both anchors are the same point, so the size delta is the element's whole size and the
    // position is its offset from that point.
    GameObject* go = GameObject::Create("element", parent);
    RectTransform& rect = RectTransform::Of(*go);
    rect.setAnchors(anchor, anchor);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    return go;
  }
  // With the defaults this is a 50x50 image in the middle of its parent with an empty sprite name.
  Image* MakeImage(Transform* parent, const Color& color, const Vector2& position = Vector2(0),
                   const Vector2& size = Vector2(50), const std::string& sprite = "") {
    auto* image = Element(parent, Vector2(0.5f), position, size)->AddComponent<Image>();
    image->setColor(color);
    image->setSprite(sprite);
    return image;
  }
  // Clearing first lets a test paint twice and judge the second result alone. Collecting anew each
  // time lets changes made between two calls show.
  void Paint() {
    list.Clear();
    painter.Collect();
    painter.Paint(nullptr, {kSize, kSize}, list);
  }
  FakeText text;
  sdl::UiPainter painter{text};
};

}  // namespace

TEST_F(UiPainterTest, PlacesAnImageWhereItsRectangleIsWithYDown) {
  Canvas* canvas = MakeCanvas();
  // The centre lands at x 100 and y 100 + 60 = 160. Half of 40x20 on either side gives 80 to 120
  // across and 150 to 170 down.
  MakeImage(canvas->transform(), kRed, Vector2(0, -60), Vector2(40, 20));
  Paint();
  const Bounds b = BoundsOf(list, ToSdlColor(kRed));
  EXPECT_NEAR(b.minX, 80, 1e-3f);
  EXPECT_NEAR(b.maxX, 120, 1e-3f);
  EXPECT_NEAR(b.minY, 150, 1e-3f) << "60 units below the middle is lower on the screen";
  EXPECT_NEAR(b.maxY, 170, 1e-3f);
}

TEST_F(UiPainterTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
  // The canvas with the higher order is made first, so painting in order of creation would put
  // green at the bottom and fail.
  Canvas* top = MakeCanvas(5);
  Canvas* bottom = MakeCanvas(0);
  const Color green(0, 1, 0, 1);
  MakeImage(top->transform(), green);
  MakeImage(bottom->transform(), kRed);
  MakeImage(bottom->transform(), kBlue);
  Paint();
  std::vector<SDL_Color> order;
  // A run of one colour collapses into a single entry, so it does not matter how many triangles an
  // image takes. Colours that are not fully opaque are passed over.
  for (const SDL_Color& c : TriangleColors(list))
    if (c.a == 255 && (order.empty() || !SameColor(order.back(), c))) order.push_back(c);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_TRUE(SameColor(order[0], ToSdlColor(kRed)));
  EXPECT_TRUE(SameColor(order[1], ToSdlColor(kBlue)));
  EXPECT_TRUE(SameColor(order[2], ToSdlColor(green)));
}

TEST_F(UiPainterTest, CanvasGroupsFadeAndInactiveOrDisabledGraphicsAreSkipped) {
  Canvas* canvas = MakeCanvas();
  GameObject* group = Element(canvas->transform(), Vector2(0.5f), Vector2(0), Vector2(100));
  group->AddComponent<CanvasGroup>()->setAlpha(0.5f);
  MakeImage(&group->transform(), kRed);
  // Two separate switches are tried here: the whole object is inactive for blue, while for green
  // just the component is disabled.
  MakeImage(canvas->transform(), kBlue)->gameObject()->SetActive(false);
  MakeImage(canvas->transform(), Color(0, 1, 0, 1))->setEnabled(false);
  Paint();
  const auto colors = TriangleColors(list);
  ASSERT_FALSE(colors.empty());
  // Blue and green both have no red in them, so a single triangle of either would fail this.
  for (const SDL_Color& c : colors) EXPECT_EQ(c.r, 255) << "only the faded red image is drawn";
  // The group's 0.5 scales the image's full alpha: 0.5 * 255 = 127.5, rounded up to 128.
  EXPECT_EQ(list.vertices().front().color.a, 128);
}

TEST_F(UiPainterTest, FilledImagesShowOnlyTheirFillAmount) {
  Canvas* canvas = MakeCanvas();
  Image* bar = MakeImage(canvas->transform(), kRed, Vector2(0), Vector2(100, 20));
  bar->setType(ImageType::Filled);
  bar->setFillMethod(FillMethod::Horizontal);
  bar->setFillAmount(0.25f);
  Paint();
  Bounds b = BoundsOf(list, ToSdlColor(kRed));
  // The whole bar would run from 50 to 150. A quarter of its 100 pixels is 25, kept at the left
  // end, hence 50 to 75.
  EXPECT_NEAR(b.minX, 50, 1e-3f);
  EXPECT_NEAR(b.maxX, 75, 1e-3f);

  // An empty bar must add no triangles at all, not some of zero width.
  bar->setFillAmount(0);
  Paint();
  EXPECT_EQ(list.triangleCount(), 0);
}

TEST_F(UiPainterTest, AskForTextAtItsScreenSizeAndAlignTheLabelInItsRectangle) {
  Canvas* canvas = MakeCanvas(0, 2);  // two pixels per canvas unit
  GameObject* go = Element(canvas->transform(), Vector2(0.5f), Vector2(0), Vector2(60, 30));
  auto* label = go->AddComponent<Text>();
  label->setText("Level 3");
  label->setFontSize(10);
  label->setFont("DejaVuSans-Bold");
  label->setAlignment(TextAnchor::UpperLeft);
  label->setColor(kBlue);
  Paint();
  ASSERT_EQ(text.requests.size(), 1u);
  EXPECT_EQ(text.requests[0].text, "Level 3");
  // Font size 10 times the canvas scale of 2. Asking for the final pixel size means the picture
  // needs no enlarging afterwards.
  EXPECT_EQ(text.requests[0].pixelSize, 20);
  // No bold style was set on the label, so this can come only from the font's name.
  EXPECT_TRUE(text.requests[0].bold);
  // The label is 60 units wide, which is 120 pixels at this scale.
  EXPECT_EQ(text.requests[0].wrapWidth, 120);
  EXPECT_EQ(text.requests[0].align, sdl::TextAlign::Left);

  ASSERT_FALSE(list.batches().empty());
  EXPECT_EQ(list.batches()[0].texture, reinterpret_cast<SDL_Texture*>(&text.marker));
  EXPECT_EQ(list.batches()[0].indexCount, 6) << "one textured quad";
  const Bounds b = BoundsOf(list, ToSdlColor(kBlue));
  // The 120x60-pixel rectangle sits in the middle; the 40x10 picture at its top-left.
  EXPECT_NEAR(b.minX, 40, 1e-3f);
  // The rectangle spans 40 to 160 across and 70 to 130 down. The picture keeps its own 40x10
  // pixels and is not scaled by the canvas again, so it ends at 80 both ways.
  EXPECT_NEAR(b.maxX, 80, 1e-3f);
  EXPECT_NEAR(b.minY, 70, 1e-3f);
  EXPECT_NEAR(b.maxY, 80, 1e-3f);
}

TEST_F(UiPainterTest, ATextPictureWiderThanItsLabelIsShrunkIntoIt) {
  Canvas* canvas = MakeCanvas();
  GameObject* go = Element(canvas->transform(), Vector2(0.5f), Vector2(0), Vector2(20, 30));
  auto* label = go->AddComponent<Text>();
  label->setText("1.23m");
  label->setFontSize(10);
  label->setColor(kBlue);
  Paint();
  const Bounds b = BoundsOf(list, ToSdlColor(kBlue));
  // The 40x10 picture is halved to the label's 20-pixel width, centred in its 20x30 box.
  EXPECT_NEAR(b.minX, 90, 1e-3f);
  EXPECT_NEAR(b.maxX, 110, 1e-3f);
  // Both sides shrink by the same 20 / 40, so the height goes from 10 to 5 and the letters keep
  // their proportions.
  EXPECT_NEAR(b.maxY - b.minY, 5, 1e-3f);
}

TEST_F(UiPainterTest, BuiltInShapesStayInsideTheirRectangle) {
  Canvas* canvas = MakeCanvas();
  // Names with and without a number after the colon are tried. The 80x40 rectangle is not square,
  // so a round shape sized by the longer side would stick out above and below.
  for (const char* sprite : {"rounded", "pill", "circle", "ring", "rounded:8", "ring:3", "coin"}) {
    Image* image = MakeImage(canvas->transform(), kRed, Vector2(0), Vector2(80, 40), sprite);
    Paint();
    const Bounds b = BoundsOf(list, ToSdlColor(kRed));
    // Checked before the edges, as the bounds of nothing say nothing about where a shape lies.
    ASSERT_FALSE(b.empty()) << sprite;
    EXPECT_GE(b.minX, 60 - 1e-3f) << sprite;
    EXPECT_LE(b.maxX, 140 + 1e-3f) << sprite;
    EXPECT_GE(b.minY, 80 - 1e-3f) << sprite;
    EXPECT_LE(b.maxY, 120 + 1e-3f) << sprite;
    // Removed at once, since no frame runs here and the next round's bounds must cover its own
    // shape alone.
    DestroyImmediate(image->gameObject());
  }
}
