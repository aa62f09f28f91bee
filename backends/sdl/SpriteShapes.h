#pragma once
// The built-in sprites an Image may name, drawn as shapes in the element's rectangle
// (there are no picture files). Names:
//   ""          a plain rectangle
//   "rounded"   a rectangle with rounded corners (radius 20% of the shorter side, at most
//               48 canvas units); "rounded:R" with a radius of R canvas units
//   "pill"      a rectangle whose short sides are half circles
//   "circle"    an ellipse filling the rectangle
//   "ring"      an elliptical outline, 12% of the shorter side thick; "ring:T" T units thick
//   "shadow"    a rounded rectangle whose edge fades out over 24 units ("shadow:S" over S),
//               for soft drop shadows under panels
//   "coin"      a coin in the image's colour: a darker rim, the face, a sunk ring and a
//               raised bar in the middle, and a glint; drawn in layers (CoinLayers)
//   "hand"      a pointing hand in the image's colour with a dark outline, its index
//               finger up, the fingertip at (0.34, 0.97) of the rectangle (HandLayers)
//   "emoji:N"   the face of emoji N (1..16, the feedback bubbles' numbering): a yellow
//               disc with its eyes, mouth and tears or blush, in its own colours (EmojiLayers)
// Points are in canvas units with the origin at the rectangle's lower-left corner, y up,
// counter-clockwise.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace eng::sdl {

struct SpriteShape {
  enum class Kind { Rect, Rounded, Pill, Circle, Ring, Shadow, Coin, Hand, Emoji };
  Kind kind = Kind::Rect;
  float parameter = -1;  // radius, thickness or fade width in canvas units, or the emoji's number; < 0 for the default

  // Null for a name that is not a built-in sprite.
  static std::optional<SpriteShape> Parse(std::string_view sprite);

  // The outline of the shape's solid part; `pixelsPerUnit` picks how finely curves are cut.
  std::vector<Vector2> Outline(const Vector2& size, float pixelsPerUnit) const;
  // For a ring, the inner edge: as many points as the outline, each matching its partner.
  std::vector<Vector2> InnerOutline(const Vector2& size, float pixelsPerUnit) const;
  // For a shadow, how far the edge fades out past the outline, in canvas units.
  float FadeWidth(const Vector2& size) const;
};

// One layer of a picture drawn in layers, painted over the ones before it: a convex outline
// and its colour as the image's colour times `shade`, then blended toward white by `glint`;
// or, when `own` is opaque, the layer's own colour (the image's opacity still applies).
struct CoinLayer {
  std::vector<Vector2> outline;
  float shade = 1;
  float glint = 0;
  Color own{0, 0, 0, 0};
};
std::vector<CoinLayer> CoinLayers(const Vector2& size, float pixelsPerUnit);
std::vector<CoinLayer> HandLayers(const Vector2& size, float pixelsPerUnit);
// Empty for a number that names no emoji.
std::vector<CoinLayer> EmojiLayers(int emoji, const Vector2& size, float pixelsPerUnit);
// The layers of a picture drawn in layers (coin, hand, emoji); empty for other shapes.
std::vector<CoinLayer> PictureLayers(const SpriteShape& shape, const Vector2& size, float pixelsPerUnit);

// Pieces of a convex polygon kept by a fill: the part of `polygon` inside the region an
// image's fill amount uncovers. Each piece is convex.
class FillClipper {
 public:
  enum class Method { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  FillClipper(Method method, float amount, int origin, bool clockwise, const Vector2& size);
  void Clip(const std::vector<Vector2>& convex, std::vector<std::vector<Vector2>>& pieces) const;

 private:
  struct HalfPlane {
    Vector2 normal;  // keeps points p with dot(normal, p) >= offset
    float offset;
  };
  std::vector<std::vector<HalfPlane>> regions_;  // a union of convex regions
  bool everything_ = false;
};

}  // namespace eng::sdl
