/*
 * Checks how anchors, pivot, size delta and anchored position together place a rectangle inside
 * its parent, and how the values follow when the parent or the transform changes. A table of
 * layouts runs through one parameterised test; the other tests cover resizing, moving and sizing
 * by hand. Parents are created without a parent of their own and stay at the world origin, so
 * world corners can be read as positions in the parent's frame.
 */
#include "UiFixture.h"

using namespace eng;

namespace {
// The rectangle's size is the span between the anchors plus sizeDelta. For "top bar" the anchors
// span 400 x 0, so a delta of (0, 40) gives 400 x 40. Its pivot is at the top middle, on the
// parent's top edge at y 100, so the lower left corner is at (-200, 60).
struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expectedRect;        // local, pivot at the origin
  Vector2 expectedLowLeft;  // world corner, in the parent's frame (parent centre at 0,0)
};

// The parent is 400 x 200 with its pivot in the middle, so it spans (-200,-100)..(200,100).
const LayoutCase kLayouts[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {-40, -5}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}, {-190, -80}},
    {"pinned to the lower left", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {30, 30}, {0, 0, 30, 30}, {-195, -95}},
    {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {-200, -40, 400, 40}, {-200, 60}},
    {"pivot at the right edge", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {50, 20}, {-50, -10, 50, 20}, {140, -10}},
};

// GoogleTest finds this function through the argument's namespace and prints the case's name in
// failures instead of its raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class Layout : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};
}  // namespace

TEST_P(Layout, AnchorsPivotAndSizePlaceTheRectangle) {
  const LayoutCase& c = GetParam();
  GameObject* parentObject = GameObject::Create("parent");
  auto& parent = RectTransform::Of(*parentObject);
  parent.setSizeDelta({400, 200});
  GameObject* childObject = GameObject::Create("child", &parentObject->transform());
  auto& child = RectTransform::Of(*childObject);
  child.setAnchors(c.anchorMin, c.anchorMax);
  child.setPivot(c.pivot);
  child.setSizeDelta(c.sizeDelta);
  child.setAnchoredPosition(c.anchoredPosition);

  EXPECT_EQ(child.rect(), c.expectedRect);
  // Reading the position back shows that it survives the conversion to a local position and back.
  EXPECT_EQ(child.anchoredPosition(), c.anchoredPosition);
  const auto corners = child.GetWorldCorners();
  // Corner 0 is the lower left and corner 2 the one diagonally opposite, so these two fix both
  // place and size.
  EXPECT_EQ(Vector2(corners[0]), c.expectedLowLeft);
  EXPECT_EQ(Vector2(corners[2]), c.expectedLowLeft + Vector2(c.expectedRect.width, c.expectedRect.height));
}

INSTANTIATE_TEST_SUITE_P(Cases, Layout, ::testing::ValuesIn(kLayouts), [](const auto& info) {
  std::string name = info.param.name;
  // GoogleTest accepts only letters, digits and underscores in these names, so "top bar" becomes
  // "top_bar". The cast is needed because std::isalnum is undefined for negative char values.
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

TEST_F(UiTest, ChildrenKeepTheirAnchoredPositionWhenTheParentResizes) {
  GameObject* parentObject = GameObject::Create("parent");
  auto& parent = RectTransform::Of(*parentObject);
  parent.setSizeDelta({400, 200});
  auto* corner = MakePanel("corner", &parent, {0, 0}, {20, 20});
  corner->setAnchors({1, 1}, {1, 1});
  // Set after the anchors because it is measured from them: here 15 in from the parent's top-right
  // corner.
  corner->setAnchoredPosition({-15, -15});
  auto* fill = MakePanel("fill", &parent, {0, 0}, {-10, -10});
  fill->setAnchors({0, 0}, {1, 1});
  auto* inner = MakePanel("inner", fill, {0, 0}, {10, 10});
  inner->setAnchors({0, 0}, {0, 0});
  inner->setAnchoredPosition({7, 7});

  parent.setSizeDelta({800, 600});
  EXPECT_EQ(corner->anchoredPosition(), Vector2(-15, -15));
  // The parent now reaches (400, 300) from its centre, and 15 less on each axis gives (385, 285).
  EXPECT_EQ(Vector2(corner->gameObject()->transform().localPosition()), Vector2(385, 285))
      << "the corner panel follows the parent's top-right corner";
  EXPECT_EQ(fill->rect().width, 790);
  EXPECT_EQ(inner->anchoredPosition(), Vector2(7, 7));
  // The stretched panel's lower left is at (-395, -295). The grandchild's centre lies 7 further
  // in, and its corner half its size, 5, back out.
  EXPECT_EQ(Vector2(inner->GetWorldCorners()[0]), Vector2(-395 + 7 - 5, -295 + 7 - 5))
      << "a grandchild follows its stretched parent's new corner";

  // With the pivot in the lower left corner, the top-right corner is at (800, 600) from it, so the
  // local position changes while the anchored one does not.
  parent.setPivot({0, 0});
  EXPECT_EQ(corner->anchoredPosition(), Vector2(-15, -15));
  EXPECT_EQ(Vector2(corner->gameObject()->transform().localPosition()), Vector2(785, 585));
}

TEST_F(UiTest, MovingTheTransformMovesTheAnchoredPosition) {
  GameObject* parentObject = GameObject::Create("parent");
  RectTransform::Of(*parentObject).setSizeDelta({400, 200});
  auto* child = MakePanel("child", &RectTransform::Of(*parentObject), {0, 0}, {10, 10});
  child->setAnchors({0, 0}, {0, 0});
  // The anchor is the parent's lower left corner at (-200, -100), so (-150, -50) is (50, 50) away
  // from it. The depth passes through unchanged.
  child->gameObject()->transform().setPosition({-150, -50, 3});
  EXPECT_EQ(child->anchoredPosition(), Vector2(50, 50));
  EXPECT_EQ(child->anchoredPosition3D().z, 3);
}

TEST_F(UiTest, SetSizeWithCurrentAnchorsGivesTheAskedSize) {
  GameObject* parentObject = GameObject::Create("parent");
  RectTransform::Of(*parentObject).setSizeDelta({400, 200});
  auto* child = MakePanel("child", &RectTransform::Of(*parentObject), {0, 0}, {0, 0});
  // The anchors span half the width and the full height, 200 x 200. A width of 300 therefore needs
  // a delta of 100, and a height of 50 a delta of -150.
  child->setAnchors({0.25f, 0}, {0.75f, 1});
  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
  EXPECT_EQ(child->rect().width, 300);
  EXPECT_EQ(child->rect().height, 50);
  EXPECT_EQ(child->sizeDelta(), Vector2(100, -150));
}
