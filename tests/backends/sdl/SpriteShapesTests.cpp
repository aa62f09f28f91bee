/*
 * Checks the geometry behind the built-in sprites without drawing anything: names are parsed into
 * shapes, shapes are turned into outlines or layers, and a clipper cuts outlines down to a fill
 * amount. The results are judged by measurement, with areas, distances from a centre and
 * point-in-polygon tests, so the exact number of corners is left open. Nearly all of it rests on
 * one convention, that outlines run counter-clockwise with y pointing up. The signed area helper
 * gives a positive number for these, and so checks size and direction at once.
 */
#include "backends/sdl/SpriteShapes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;
using eng::sdl::FillClipper;
using eng::sdl::SpriteShape;

namespace {
// The shoelace formula: half the sum of the cross products of neighbouring corners, with the
// modulo joining the last corner to the first. The unit square taken counter-clockwise gives 1,
// the same square clockwise gives -1, and an empty outline gives 0.
float Area(const std::vector<Vector2>& p) {
  float sum = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2& a = p[i];
    const Vector2& b = p[(i + 1) % p.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum * 0.5f;
}
}  // namespace

// A parameter of -1 stands for a name without a number. For the emoji the number is required and
// must be whole, from 1 to 16. A colon with nothing after it, trailing letters or a negative
// number make the whole name unknown.
TEST(SpriteShape, ReadsTheBuiltInNamesAndTheirParameters) {
  struct Case {
    const char* sprite;
    bool known;
    SpriteShape::Kind kind;
    float parameter;
  };
  const Case cases[] = {
      {"", true, SpriteShape::Kind::Rect, -1},
      {"rounded", true, SpriteShape::Kind::Rounded, -1},
      {"rounded:16", true, SpriteShape::Kind::Rounded, 16},
      {"ring:2.5", true, SpriteShape::Kind::Ring, 2.5f},
      {"shadow", true, SpriteShape::Kind::Shadow, -1},
      {"coin", true, SpriteShape::Kind::Coin, -1},
      {"hand", true, SpriteShape::Kind::Hand, -1},
      {"emoji:1", true, SpriteShape::Kind::Emoji, 1},
      {"emoji:16", true, SpriteShape::Kind::Emoji, 16},
      {"emoji", false, {}, 0},
      {"emoji:0", false, {}, 0},
      {"emoji:17", false, {}, 0},
      {"emoji:2.5", false, {}, 0},
      {"ui/icons/star", false, {}, 0},
      {"rounded:", false, {}, 0},
      {"rounded:big", false, {}, 0},
      {"ring:-3", false, {}, 0},
      {"circle:4x", false, {}, 0},
  };
  for (const Case& c : cases) {
    const auto shape = SpriteShape::Parse(c.sprite);
    ASSERT_EQ(shape.has_value(), c.known) << c.sprite;
    // For unknown names there is no shape to look into, so the kind and parameter in their rows
    // are only fillers.
    if (!shape) continue;
    EXPECT_EQ(shape->kind, c.kind) << c.sprite;
    EXPECT_FLOAT_EQ(shape->parameter, c.parameter) << c.sprite;
  }
}

// A 100x100 ring of thickness 10 has its outer edge at radius 50 and its inner edge at 50 - 10 =
// 40. Both outlines need the same number of points, since the band between them is formed from
// points with the same index.
TEST(SpriteShape, CirclesAreRoundAndRingsPairTheirEdges) {
  const SpriteShape ring = *SpriteShape::Parse("ring:10");
  const auto outer = ring.Outline({100, 100}, 1);
  const auto inner = ring.InnerOutline({100, 100}, 1);
  ASSERT_EQ(outer.size(), inner.size());
  for (size_t i = 0; i < outer.size(); ++i) {
    EXPECT_NEAR(glm::distance(outer[i], Vector2(50)), 50, 1e-3f);
    EXPECT_NEAR(glm::distance(inner[i], Vector2(50)), 40, 1e-3f);
  }
  // A polygon inside a circle is always a little smaller than it. Staying within 1 percent takes
  // at least 26 evenly spaced corners.
  EXPECT_NEAR(Area(outer), Mathf::PI * 2500, Mathf::PI * 2500 * 0.01f) << "cut finely enough to look round";
}

// The square has an area of 1, so the area that is left must equal the fill amount itself. The
// radial cases use quarters and halves, where the share of the angle and the share of the square's
// area agree.
TEST(FillClipper, KeepsTheFillAmountOfASquare) {
  struct Case {
    const char* name;
    FillClipper::Method method;
    float amount;
    int origin;
    bool clockwise;
    Vector2 inside, outside;  // a point that must be kept and one that must not
  };
  using M = FillClipper::Method;
  // The two points tell which part was kept, which the area cannot. A quarter of radial360
  // clockwise from the top leaves the top-right quarter, with (0.7, 0.9) in it and (0.3, 0.9)
  // outside; anticlockwise the two swap places.
  const Case cases[] = {
      {"horizontal from the left", M::Horizontal, 0.3f, 0, true, {0.1f, 0.5f}, {0.5f, 0.5f}},
      {"horizontal from the right", M::Horizontal, 0.3f, 1, true, {0.9f, 0.5f}, {0.5f, 0.5f}},
      {"vertical from the bottom", M::Vertical, 0.6f, 0, true, {0.5f, 0.1f}, {0.5f, 0.9f}},
      {"vertical from the top", M::Vertical, 0.6f, 1, true, {0.5f, 0.9f}, {0.5f, 0.1f}},
      {"radial360 from the top, clockwise", M::Radial360, 0.25f, 2, true, {0.7f, 0.9f}, {0.3f, 0.9f}},
      {"radial360 from the top, anticlockwise", M::Radial360, 0.25f, 2, false, {0.3f, 0.9f}, {0.7f, 0.9f}},
      {"radial360 three quarters", M::Radial360, 0.75f, 0, true, {0.1f, 0.5f}, {0.9f, 0.4f}},
      {"radial90 from the bottom-left", M::Radial90, 0.5f, 0, true, {0.2f, 0.9f}, {0.9f, 0.2f}},
      {"radial180 from the bottom", M::Radial180, 0.5f, 0, true, {0.1f, 0.4f}, {0.9f, 0.4f}},
  };
  const std::vector<Vector2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Case& c : cases) {
    const FillClipper clipper(c.method, c.amount, c.origin, c.clockwise, {1, 1});
    std::vector<std::vector<Vector2>> pieces;
    clipper.Clip(square, pieces);
    float area = 0;
    // A fill may come back in several pieces, as three quarters of a square is not convex. Adding
    // them up also exposes pieces that overlap, because the sum would then be too large.
    for (const auto& piece : pieces) area += Area(piece);
    EXPECT_NEAR(area, c.amount, 1e-4f) << c.name;
    // A point is in a convex counter-clockwise piece when it lies to the left of each edge or on
    // it, that is, when no cross product is negative. Being in one piece is enough.
    auto kept = [&](const Vector2& p) {
      for (const auto& piece : pieces) {
        bool in = true;
        for (size_t i = 0; i < piece.size() && in; ++i) {
          const Vector2 e = piece[(i + 1) % piece.size()] - piece[i];
          const Vector2 d = p - piece[i];
          in = e.x * d.y - e.y * d.x >= 0;
        }
        if (in) return true;
      }
      return false;
    };
    EXPECT_TRUE(kept(c.inside)) << c.name;
    EXPECT_FALSE(kept(c.outside)) << c.name;
  }
}

TEST(SpriteShape, ACoinsLayersLieInsideItsRimAndItsFaceIsItsOwnColour) {
  const Vector2 size(80, 60);
  const auto layers = eng::sdl::CoinLayers(size, 2);
  ASSERT_GE(layers.size(), 3u);
  const Vector2 centre = size * 0.5f;
  for (size_t i = 0; i < layers.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(Area(layers[i].outline), 0);  // counter-clockwise, like every outline
    for (const Vector2& p : layers[i].outline) {
      // Dividing by half the size on each axis turns the 80x60 ellipse into a unit circle. The
      // rightmost point (80, 30) becomes (1, 0), which just passes.
      const Vector2 d = (p - centre) / centre;
      EXPECT_LE(d.x * d.x + d.y * d.y, 1 + 1e-4f);
    }
  }
  EXPECT_LT(layers[0].shade, 1);  // the rim is darker than the face inside it
  EXPECT_EQ(layers[1].shade, 1);
  EXPECT_LT(Area(layers[1].outline), Area(layers[0].outline));
}

// The hand and every emoji face are drawn in layers that stay inside the image's rectangle
// (a face inside its disc), each outline counter-clockwise like every other.
TEST(SpriteShape, TheHandAndTheEmojiFacesStayInsideTheirRectangles) {
  // Width and height differ, so a layer that mixes up the two would leave the rectangle.
  const Vector2 size(150, 200);
  std::vector<std::pair<std::string, SpriteShape>> pictures = {{"hand", *SpriteShape::Parse("hand")}};
  // Covers each emoji number that the parser accepts. A name the parser did not know would have no
  // shape to dereference here.
  for (int n = 1; n <= 16; ++n) pictures.push_back({"emoji:" + std::to_string(n), *SpriteShape::Parse("emoji:" + std::to_string(n))});
  for (const auto& [name, shape] : pictures) {
    SCOPED_TRACE(name);
    const auto layers = eng::sdl::PictureLayers(shape, size, 2);
    ASSERT_GE(layers.size(), 3u);
    const bool face = shape.kind == SpriteShape::Kind::Emoji;
    for (const auto& layer : layers) {
      EXPECT_GT(Area(layer.outline), 0);
      for (const Vector2& p : layer.outline) {
        EXPECT_GE(p.x, -1e-3f);
        EXPECT_LE(p.x, size.x + 1e-3f);
        EXPECT_GE(p.y, -1e-3f);
        EXPECT_LE(p.y, size.y + 1e-3f);
        // The hand has only the rectangle to respect. A face must also stay in the ellipse that
        // fills it: the corner (150, 200) passes the four checks above but gives 1 + 1 = 2 here
        // and fails.
        if (!face) continue;
        const Vector2 d = (p - size * 0.5f) / (size * 0.5f);
        EXPECT_LE(d.x * d.x + d.y * d.y, 1 + 1e-3f);
      }
    }
  }
}
