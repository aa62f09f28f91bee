/*
 * Turns built-in sprite names into polygons, and cuts polygons down to the part an image's fill
 * leaves visible. Parse produces a SpriteShape, whose outline methods give point lists in canvas
 * units, while PictureLayers picks the stack of convex layers for shapes painted from several
 * pieces. The curved outlines go through AppendArc, which chooses its step count from the
 * on-screen radius, so the same shape gets more points at a larger scale. FillClipper works apart
 * from the shapes: its constructor reduces the fill settings to convex regions, and Clip then
 * intersects a convex polygon with each region. Nothing is cached or shared between calls.
 */
#include "backends/sdl/SpriteShapes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace eng::sdl {

namespace {

// Shares are taken of the rectangle's shorter side. The cap on the default corner radius takes
// over once that side passes 240 units, since 240 * 0.2 = 48.
constexpr float kDefaultRoundedShare = 0.2f;
constexpr float kDefaultRoundedMax = 48;
constexpr float kDefaultRingShare = 0.12f;
constexpr float kDefaultShadowFade = 24;
// Bounds the numbers Parse accepts and sizes the face table in EmojiLayers. Raising it without
// adding rows would give the new numbers a zero-filled row: dot eyes, a smile and no extras.
constexpr int kEmojiCount = 16;

// Enough straight pieces that a curve of this radius looks round at this scale.
int ArcSegments(float radiusPixels, float sweep) {
  // The count grows with the square root of the radius: 25 pixels give 5 * 4 = 20 pieces for a
  // full turn. Up to 9 pixels the floor of 12 holds, and from 576 pixels the cap of 96.
  const int full = std::clamp(static_cast<int>(std::sqrt(std::max(radiusPixels, 0.0f)) * 4.0f), 12, 96);
  // A partial arc gets its share of the full count, rounded up, so a quarter of 20 pieces is about
  // 5. At least two pieces keep a short arc from becoming a single chord.
  return std::max(2, static_cast<int>(std::ceil(float(full) * sweep / (2 * Mathf::PI))));
}

// Appends both ends of the arc, so n steps add n + 1 points, and a caller closing a full turn has
// to drop the repeated one. Angles are in radians, and a positive sweep runs counter-clockwise
// with y up. Unequal radii are stepped by the larger one.
void AppendArc(std::vector<Vector2>& out, const Vector2& centre, const Vector2& radii, float from, float sweep,
               float pixelsPerUnit) {
  const int steps = ArcSegments(std::max(radii.x, radii.y) * pixelsPerUnit, std::fabs(sweep));
  for (int i = 0; i <= steps; ++i) {
    const float a = from + sweep * float(i) / float(steps);
    out.push_back(centre + Vector2(std::cos(a) * radii.x, std::sin(a) * radii.y));
  }
}

std::vector<Vector2> RoundedRect(const Vector2& size, float radius, float pixelsPerUnit) {
  // Half the shorter side is the largest radius at which opposite corners still fit. The size must
  // not be negative, because std::clamp needs its upper bound to be no lower than its lower one.
  const float r = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
  // A radius under half a pixel would not show, so four corners replace four arcs.
  if (r * pixelsPerUnit < 0.5f) return {{0, 0}, {size.x, 0}, {size.x, size.y}, {0, size.y}};
  std::vector<Vector2> out;
  const float quarter = Mathf::PI * 0.5f;
  // Corners go lower right, upper right, upper left, lower left, each arc starting at the angle
  // where the last one ended. The straight sides are simply the gaps between arcs, so changing the
  // order would make the outline cross itself. When the radius is half a side, neighbouring arcs
  // meet and a point appears twice in a row.
  AppendArc(out, {size.x - r, r}, Vector2(r), -quarter, quarter, pixelsPerUnit);
  AppendArc(out, {size.x - r, size.y - r}, Vector2(r), 0, quarter, pixelsPerUnit);
  AppendArc(out, {r, size.y - r}, Vector2(r), quarter, quarter, pixelsPerUnit);
  AppendArc(out, {r, r}, Vector2(r), 2 * quarter, quarter, pixelsPerUnit);
  return out;
}

// The points start at angle 0 and are evenly spaced in angle; InnerOutline relies on both to match
// a ring's edges.
std::vector<Vector2> Ellipse(const Vector2& centre, const Vector2& radii, float pixelsPerUnit) {
  std::vector<Vector2> out;
  AppendArc(out, centre, radii, 0, 2 * Mathf::PI, pixelsPerUnit);
  out.pop_back();  // the last point repeats the first
  return out;
}

// The fraction of the way from a to b at which the signed distance reaches zero: distances 3 and
// -1 give 3 / 4 = 0.75. The distances must lie on different sides, as Clip checks first, or the
// divisor could be zero.
float ClipT(float da, float db) { return da / (da - db); }

}  // namespace

// Splits the name at the first colon. A number is accepted after any known name, even one whose
// shape ignores it, such as "pill:3".
std::optional<SpriteShape> SpriteShape::Parse(std::string_view sprite) {
  const size_t colon = sprite.find(':');
  const std::string_view name = sprite.substr(0, colon);
  SpriteShape shape;
  // Only a wholly empty name is the plain rectangle; ":5" has an empty name too, but falls through
  // the comparisons and is rejected.
  if (name.empty() && colon == std::string_view::npos) return shape;
  if (name == "rounded") shape.kind = Kind::Rounded;
  else if (name == "pill") shape.kind = Kind::Pill;
  else if (name == "circle") shape.kind = Kind::Circle;
  else if (name == "ring") shape.kind = Kind::Ring;
  else if (name == "shadow") shape.kind = Kind::Shadow;
  else if (name == "coin") shape.kind = Kind::Coin;
  else if (name == "hand") shape.kind = Kind::Hand;
  else if (name == "emoji") shape.kind = Kind::Emoji;
  else return std::nullopt;
  if (colon != std::string_view::npos) {
    const std::string_view number = sprite.substr(colon + 1);
    float value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole rest of the text must be a number, so "rounded:" and "rounded:4px" both fail.
    // Writing the test as !(value >= 0) also rejects NaN, which value < 0 would let through.
    if (error != std::errc() || end != number.data() + number.size() || !(value >= 0)) return std::nullopt;
    shape.parameter = value;
  }
  // A bare "emoji" still has the parameter -1 and fails here, as does "emoji:2.5". PictureLayers
  // can therefore cast a parsed number to int without losing anything.
  if (shape.kind == Kind::Emoji && (shape.parameter < 1 || shape.parameter > kEmojiCount ||
                                    shape.parameter != std::floor(shape.parameter)))
    return std::nullopt;
  return shape;
}

std::vector<Vector2> SpriteShape::Outline(const Vector2& size, float pixelsPerUnit) const {
  const float shorter = std::min(size.x, size.y);
  switch (kind) {
    case Kind::Rect:
      return {{0, 0}, {size.x, 0}, {size.x, size.y}, {0, size.y}};
    case Kind::Rounded:
      // An explicit 0 counts as given and makes square corners; only a negative parameter selects
      // the default. By default a 100 by 300 rectangle gets a radius of 20, and a 400 by 400 one
      // gets 48.
      return RoundedRect(size, parameter >= 0 ? parameter : std::min(shorter * kDefaultRoundedShare, kDefaultRoundedMax),
                         pixelsPerUnit);
    case Kind::Shadow:
      // A shadow's parameter is its fade width, so it must not be used as the corner radius here.
      return RoundedRect(size, std::min(shorter * kDefaultRoundedShare, kDefaultRoundedMax), pixelsPerUnit);
    case Kind::Pill:
      return RoundedRect(size, shorter * 0.5f, pixelsPerUnit);
    case Kind::Circle:
    case Kind::Ring:
    case Kind::Coin:
    case Kind::Emoji:
      return Ellipse(size * 0.5f, size * 0.5f, pixelsPerUnit);
    case Kind::Hand:
      return RoundedRect(size, std::min(size.x, size.y) * 0.3f, pixelsPerUnit);
  }
  return {};
}

std::vector<Vector2> SpriteShape::InnerOutline(const Vector2& size, float pixelsPerUnit) const {
  if (kind != Kind::Ring) return {};
  const float thickness = parameter >= 0 ? parameter : std::min(size.x, size.y) * kDefaultRingShare;
  // Thickness comes off both radii: a 100 by 100 ring is 12 thick by default, leaving an inner
  // radius of 38. Where the ring is thicker than half the size, the radius stops at 0 instead of
  // turning negative and flipping the points to the other side.
  const Vector2 inner = glm::max(size * 0.5f - Vector2(thickness), Vector2(0));
  // Cut with the outer edge's count so the points pair up.
  const size_t count = Outline(size, pixelsPerUnit).size();
  std::vector<Vector2> out;
  for (size_t i = 0; i < count; ++i) {
    // These are the angles Ellipse uses for the outer edge, so point i lies at the same angle
    // parameter on both edges.
    const float a = 2 * Mathf::PI * float(i) / float(count);
    out.push_back(size * 0.5f + Vector2(std::cos(a) * inner.x, std::sin(a) * inner.y));
  }
  return out;
}

float SpriteShape::FadeWidth(const Vector2& /*size*/) const {
  if (kind != Kind::Shadow) return 0;
  return parameter >= 0 ? parameter : kDefaultShadowFade;
}

std::vector<CoinLayer> CoinLayers(const Vector2& size, float pixelsPerUnit) {
  const Vector2 centre = size * 0.5f;
  const Vector2 radii = size * 0.5f;
  auto disc = [&](float share, float shade, float glint = 0) {
    return CoinLayer{Ellipse(centre, radii * share, pixelsPerUnit), shade, glint};
  };
  // Painted from the back: the rim, the face, a darker disc, then the face shade again over its
  // middle. Only the band between 0.63 and 0.70 of the radius stays dark, which makes the sunk
  // ring without needing a shape with a hole.
  std::vector<CoinLayer> layers = {disc(1.0f, 0.72f), disc(0.88f, 1.0f), disc(0.70f, 0.84f), disc(0.63f, 1.0f)};
  // The raised bar: a pill standing in the middle of the face.
  const Vector2 bar(size.x * 0.16f, size.y * 0.46f);
  std::vector<Vector2> pill = RoundedRect(bar, std::min(bar.x, bar.y) * 0.5f, pixelsPerUnit);
  // RoundedRect puts its lower-left corner at the origin, so the bar is moved to the centre. On a
  // 100 by 100 coin it is 16 by 46 and spans (42, 27) to (58, 73).
  for (Vector2& p : pill) p += centre - bar * 0.5f;
  layers.push_back({std::move(pill), 0.78f, 0});
  // The glint on the upper left of the face.
  layers.push_back({Ellipse(centre + Vector2(-0.36f, 0.34f) * radii, radii * Vector2(0.16f, 0.10f), pixelsPerUnit),
                    1.0f, 0.65f});
  return layers;
}

namespace {

// A rounded rectangle from (x0, y0) to (x1, y1), in fractions of `size`, `round` of its
// shorter side rounded (0.5 makes a pill), grown by `grow` canvas units on every side.
std::vector<Vector2> Piece(const Vector2& size, float x0, float y0, float x1, float y1, float round, float grow,
                           float pixelsPerUnit) {
  // With a 100 by 100 size and a growth of 4.5, the index finger (0.22 to 0.46 by 0.40 to 0.95)
  // starts at (17.5, 35.5) and measures 33 by 64. The rounding is taken from the grown extent, so
  // a pill stays a pill and its border has an even width.
  const Vector2 low(x0 * size.x - grow, y0 * size.y - grow);
  const Vector2 extent((x1 - x0) * size.x + 2 * grow, (y1 - y0) * size.y + 2 * grow);
  std::vector<Vector2> out = RoundedRect(extent, std::min(extent.x, extent.y) * round, pixelsPerUnit);
  for (Vector2& p : out) p += low;
  return out;
}

// An ellipse centred at (x, y) with radii (rx, ry), all in fractions of `size`.
std::vector<Vector2> Oval(const Vector2& size, float x, float y, float rx, float ry, float pixelsPerUnit) {
  return Ellipse(Vector2(x * size.x, y * size.y), Vector2(rx * size.x, ry * size.y), pixelsPerUnit);
}

// Half an ellipse: the lower half (a grin's shape) or the upper half (a frown's).
std::vector<Vector2> HalfOval(const Vector2& size, float x, float y, float rx, float ry, bool lower,
                              float pixelsPerUnit) {
  std::vector<Vector2> out;
  // Both halves run counter-clockwise, the lower one from the left end and the upper one from the
  // right. The flat side is the closing edge from the last point back to the first.
  AppendArc(out, Vector2(x * size.x, y * size.y), Vector2(rx * size.x, ry * size.y), lower ? Mathf::PI : 0,
            Mathf::PI, pixelsPerUnit);
  return out;
}

}  // namespace

std::vector<CoinLayer> HandLayers(const Vector2& size, float pixelsPerUnit) {
  // The parts, in fractions of the rectangle: the raised index finger, the palm, three
  // folded fingers and the thumb.
  struct Part {
    float x0, y0, x1, y1, round;
  };
  static constexpr Part parts[] = {
      {0.22f, 0.40f, 0.46f, 0.95f, 0.5f},  // index finger
      {0.20f, 0.05f, 0.92f, 0.54f, 0.3f},  // palm
      {0.44f, 0.36f, 0.64f, 0.62f, 0.5f},  // folded fingers
      {0.61f, 0.33f, 0.79f, 0.58f, 0.5f},
      {0.76f, 0.30f, 0.93f, 0.53f, 0.5f},
      {0.06f, 0.20f, 0.34f, 0.42f, 0.5f},  // thumb
  };
  const float edge = std::min(size.x, size.y) * 0.045f;
  const Color ink(0.12f, 0.14f, 0.25f, 1);
  std::vector<CoinLayer> layers;
  // All the ink goes down before any fill. The fills then cover the ink wherever parts overlap,
  // leaving it around the joined silhouette; painting part by part would draw ink lines across the
  // palm and fingers.
  for (const Part& part : parts)  // the outline: every part a little larger, in ink
    layers.push_back({Piece(size, part.x0, part.y0, part.x1, part.y1, part.round, edge, pixelsPerUnit), 1, 0, ink});
  for (const Part& part : parts)
    layers.push_back({Piece(size, part.x0, part.y0, part.x1, part.y1, part.round, 0, pixelsPerUnit), 1, 0});
  // The nail, and a soft shade along the palm's lower edge.
  layers.push_back({Piece(size, 0.27f, 0.81f, 0.41f, 0.93f, 0.5f, 0, pixelsPerUnit), 0.92f, 0.35f});
  layers.push_back({Piece(size, 0.26f, 0.07f, 0.86f, 0.14f, 0.5f, 0, pixelsPerUnit), 0.9f, 0});
  return layers;
}

// Builds a face from the back forwards: disc, blush, eyes, mouth, then tears and sweat, so later
// features lie over earlier ones. Positions are fractions of the size with y up, which puts the
// eyes at 0.62 and the mouths below them.
std::vector<CoinLayer> EmojiLayers(int emoji, const Vector2& size, float pixelsPerUnit) {
  if (emoji < 1 || emoji > kEmojiCount) return {};
  enum Eyes { Dots, Slits, Hearts, Big, Glasses, Wink };
  enum Mouth { Smile, Grin, Frown, Open, Flat, Pout, Tongue };
  struct Face {
    Eyes eyes;
    Mouth mouth;
    bool blush, tears, sweat, streams;
  };
  // In the feedback bubbles' order: Shy, LipOutFace, HeartEyes, GlassFace, SphereEyeLaugh,
  // SlitEye, CrySmiling, ElipticalEye, SlitEye2, SweatingFace, LoudCrying, OneEyeSlit, Muck,
  // RollCrySmiling, SimpleSmile, Sad.
  static constexpr Face faces[kEmojiCount] = {
      {Dots, Smile, true, false, false, false},   {Dots, Pout, false, false, false, false},
      {Hearts, Grin, false, false, false, false}, {Glasses, Smile, false, false, false, false},
      {Big, Grin, false, false, false, false},    {Slits, Grin, false, false, false, false},
      {Slits, Grin, false, true, false, false},   {Big, Open, false, false, false, false},
      {Slits, Flat, false, false, false, false},  {Dots, Smile, false, false, true, false},
      {Slits, Open, false, false, false, true},   {Wink, Tongue, false, false, false, false},
      {Dots, Pout, true, false, false, false},    {Slits, Grin, true, true, false, false},
      {Dots, Smile, false, false, false, false},  {Dots, Frown, false, false, false, false},
  };
  const Face& face = faces[emoji - 1];
  const Color rim(0.90f, 0.58f, 0.10f, 1), skin(1.0f, 0.80f, 0.22f, 1), dark(0.30f, 0.17f, 0.08f, 1);
  const Color white(1, 1, 1, 1), pink(0.96f, 0.45f, 0.55f, 1), red(0.90f, 0.16f, 0.25f, 1);
  const Color blue(0.35f, 0.70f, 0.98f, 1), glass(0.10f, 0.11f, 0.16f, 1);
  std::vector<CoinLayer> layers;
  // The colours passed in are opaque, so they replace the image's colour, and shade and glint stay
  // neutral.
  auto add = [&](std::vector<Vector2> outline, const Color& colour) { layers.push_back({std::move(outline), 1, 0, colour}); };
  add(Oval(size, 0.5f, 0.5f, 0.5f, 0.5f, pixelsPerUnit), rim);
  // The skin sits slightly above the rim's centre, reaching from 0.06 to 0.98 in height. The rim
  // therefore shows 0.06 thick at the bottom but only 0.02 at the top.
  add(Oval(size, 0.5f, 0.52f, 0.46f, 0.46f, pixelsPerUnit), skin);
  if (face.blush)
    for (float x : {0.24f, 0.76f}) add(Oval(size, x, 0.42f, 0.09f, 0.055f, pixelsPerUnit), pink);

  const float eyeY = 0.62f;
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? 0.34f : 0.66f;
    // A wink is resolved for each eye here, a dot on the left and a slit on the right, so the
    // switch never sees Wink and its case draws nothing.
    Eyes eyes = face.eyes == Wink ? (side == 0 ? Dots : Slits) : face.eyes;
    switch (eyes) {
      case Dots: add(Oval(size, x, eyeY, 0.055f, 0.085f, pixelsPerUnit), dark); break;
      case Slits: add(Piece(size, x - 0.1f, eyeY - 0.02f, x + 0.1f, eyeY + 0.03f, 0.5f, 0, pixelsPerUnit), dark); break;
      case Big:
        add(Oval(size, x, eyeY, 0.11f, 0.13f, pixelsPerUnit), white);
        add(Oval(size, x, eyeY - 0.02f, 0.055f, 0.07f, pixelsPerUnit), dark);
        break;
      case Hearts:
        // A heart is not convex, and each layer has to be, so it is built from two discs and a
        // triangle pointing down.
        add(Oval(size, x - 0.045f, eyeY + 0.02f, 0.055f, 0.055f, pixelsPerUnit), red);
        add(Oval(size, x + 0.045f, eyeY + 0.02f, 0.055f, 0.055f, pixelsPerUnit), red);
        add({{(x - 0.098f) * size.x, (eyeY + 0.005f) * size.y}, {x * size.x, (eyeY - 0.11f) * size.y},
             {(x + 0.098f) * size.x, (eyeY + 0.005f) * size.y}},
            red);
        break;
      case Glasses: add(Piece(size, x - 0.13f, eyeY - 0.08f, x + 0.13f, eyeY + 0.07f, 0.35f, 0, pixelsPerUnit), glass); break;
      case Wink: break;
    }
  }
  // The lenses end at 0.47 and begin again at 0.53; this bar bridges the gap and is hidden against
  // the lenses elsewhere.
  if (face.eyes == Glasses) add(Piece(size, 0.3f, eyeY + 0.02f, 0.7f, eyeY + 0.05f, 0.5f, 0, pixelsPerUnit), glass);

  switch (face.mouth) {
    case Smile: add(HalfOval(size, 0.5f, 0.38f, 0.17f, 0.11f, true, pixelsPerUnit), dark); break;
    case Grin:
      add(HalfOval(size, 0.5f, 0.40f, 0.24f, 0.18f, true, pixelsPerUnit), dark);
      // The upper half of a small oval, from 0.28 to 0.33 in height, lies inside the dark mouth
      // and reads as a tongue.
      add(HalfOval(size, 0.5f, 0.28f, 0.12f, 0.05f, false, pixelsPerUnit), pink);
      break;
    case Frown: add(HalfOval(size, 0.5f, 0.22f, 0.15f, 0.1f, false, pixelsPerUnit), dark); break;
    case Open: add(Oval(size, 0.5f, 0.28f, 0.1f, 0.12f, pixelsPerUnit), dark); break;
    case Flat: add(Piece(size, 0.36f, 0.28f, 0.64f, 0.32f, 0.5f, 0, pixelsPerUnit), dark); break;
    case Pout:
      add(Oval(size, 0.5f, 0.3f, 0.075f, 0.06f, pixelsPerUnit), red);
      add(Oval(size, 0.5f, 0.3f, 0.03f, 0.02f, pixelsPerUnit), dark);
      break;
    case Tongue:
      add(HalfOval(size, 0.5f, 0.38f, 0.17f, 0.1f, true, pixelsPerUnit), dark);
      add(Oval(size, 0.56f, 0.26f, 0.07f, 0.08f, pixelsPerUnit), pink);
      break;
  }
  if (face.tears)
    for (float x : {0.2f, 0.8f}) add(Oval(size, x, 0.5f, 0.05f, 0.075f, pixelsPerUnit), blue);
  if (face.streams)
    for (float x : {0.28f, 0.66f}) add(Piece(size, x, 0.08f, x + 0.06f, 0.56f, 0.5f, 0, pixelsPerUnit), blue);
  if (face.sweat) add(Oval(size, 0.78f, 0.74f, 0.05f, 0.075f, pixelsPerUnit), blue);
  return layers;
}

std::vector<CoinLayer> PictureLayers(const SpriteShape& shape, const Vector2& size, float pixelsPerUnit) {
  switch (shape.kind) {
    case SpriteShape::Kind::Coin: return CoinLayers(size, pixelsPerUnit);
    case SpriteShape::Kind::Hand: return HandLayers(size, pixelsPerUnit);
    case SpriteShape::Kind::Emoji: return EmojiLayers(static_cast<int>(shape.parameter), size, pixelsPerUnit);
    default: return {};
  }
}

// Reduces the fill to half-planes once, so that Clip needs none of these settings. A full fill
// sets a flag, an empty one leaves no regions, and the rest become one strip or up to four cones.
FillClipper::FillClipper(Method method, float amount, int origin, bool clockwise, const Vector2& size) {
  amount = Mathf::Clamp01(amount);
  if (amount >= 1) {
    everything_ = true;
    return;
  }
  if (amount <= 0) return;  // no region: nothing is kept
  // A negative origin counts as 0; the remainders below would otherwise be negative and index
  // before the start arrays.
  origin = std::max(origin, 0);
  if (method == Method::Horizontal) {
    const bool fromRight = origin % 2 == 1;
    // For a width of 200 and an amount of 0.25, filling from the right keeps x >= 150. Filling
    // from the left keeps -x >= -50, which is x <= 50.
    regions_.push_back({fromRight ? HalfPlane{{1, 0}, size.x * (1 - amount)} : HalfPlane{{-1, 0}, -size.x * amount}});
    return;
  }
  if (method == Method::Vertical) {
    const bool fromTop = origin % 2 == 1;
    regions_.push_back({fromTop ? HalfPlane{{0, 1}, size.y * (1 - amount)} : HalfPlane{{0, -1}, -size.y * amount}});
    return;
  }
  // Radial fills turn about a centre from a start direction; clockwise turns the angle down.
  const float q = Mathf::PI * 0.5f;
  Vector2 centre;
  float start, span;
  const int o = origin % 4;
  if (method == Method::Radial90) {
    // Corners go clockwise from the lower left. Corner 0 starts pointing up and a clockwise fill
    // turns toward the right, so the full quarter covers the rectangle. Angles are real ones, not
    // stretched to the rectangle: half a quarter from the lower left of a 200 by 100 image is a
    // ray at 45 degrees, meeting the top at x = 100.
    const Vector2 corners[4] = {{0, 0}, {0, size.y}, {size.x, size.y}, {size.x, 0}};
    const float starts[4] = {q, 0, -q, 2 * q};  // the clockwise start of each corner's quarter
    centre = corners[o];
    start = starts[o];
    span = q;
  } else if (method == Method::Radial180) {
    const Vector2 edges[4] = {{size.x / 2, 0}, {0, size.y / 2}, {size.x / 2, size.y}, {size.x, size.y / 2}};
    const float starts[4] = {2 * q, q, 0, -q};
    centre = edges[o];
    start = starts[o];
    span = 2 * q;
  } else {
    const float starts[4] = {-q, 0, q, 2 * q};  // bottom, right, top, left
    centre = size * 0.5f;
    start = starts[o];
    span = 4 * q;
  }
  float sweep = -span * amount;
  if (!clockwise) {
    // The counter-clockwise fill starts from the far end of a partial turn.
    if (method != Method::Radial360) start -= span;
    sweep = -sweep;
  }
  // Split the wedge into cones no wider than a quarter turn; each is two half-planes.
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / q - 1e-4f)));
  for (int i = 0; i < pieces; ++i) {
    float a = start + sweep * float(i) / float(pieces);
    float b = start + sweep * float(i + 1) / float(pieces);
    // A clockwise sweep yields a > b. The normals below point into the cone only when a is the
    // smaller angle.
    if (a > b) std::swap(a, b);
    const Vector2 da(std::cos(a), std::sin(a)), db(std::cos(b), std::sin(b));
    // Left of the ray at a, right of the ray at b.
    const Vector2 na(-da.y, da.x), nb(db.y, -db.x);
    // Both edges pass through the centre, so each offset is the centre's own distance along that
    // normal.
    regions_.push_back({HalfPlane{na, glm::dot(na, centre)}, HalfPlane{nb, glm::dot(nb, centre)}});
  }
}

// Appends to `pieces` without clearing it, so a caller can collect several polygons. The input
// must be convex: the walk produces one outline per region and could not represent a cut that
// falls into separate parts.
void FillClipper::Clip(const std::vector<Vector2>& convex, std::vector<std::vector<Vector2>>& pieces) const {
  if (everything_) {
    pieces.push_back(convex);
    return;
  }
  for (const auto& region : regions_) {
    // Every region starts again from the full polygon because the regions are a union; only the
    // planes within one region narrow each other.
    std::vector<Vector2> poly = convex, next;
    for (const HalfPlane& plane : region) {
      next.clear();
      for (size_t i = 0, n = poly.size(); i < n; ++i) {
        const Vector2& a = poly[i];
        const Vector2& b = poly[(i + 1) % n];
        const float da = glm::dot(plane.normal, a) - plane.offset;
        const float db = glm::dot(plane.normal, b) - plane.offset;
        // A point exactly on the edge is kept. If its successor is outside, the crossing is that
        // same point again, so a piece may repeat a vertex. Point order is preserved, and so is
        // the winding.
        if (da >= 0) next.push_back(a);
        if ((da >= 0) != (db >= 0)) next.push_back(a + (b - a) * ClipT(da, db));
      }
      // The swap waits until the walk is done, since a and b refer into poly.
      poly.swap(next);
      if (poly.size() < 3) break;
    }
    if (poly.size() >= 3) pieces.push_back(std::move(poly));
  }
}

}  // namespace eng::sdl
