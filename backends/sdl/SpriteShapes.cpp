#include "backends/sdl/SpriteShapes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace eng::sdl {

namespace {

constexpr float kDefaultRoundedShare = 0.2f;
constexpr float kDefaultRoundedMax = 48;
constexpr float kDefaultRingShare = 0.12f;
constexpr float kDefaultShadowFade = 24;

// Enough straight pieces that a curve of this radius looks round at this scale.
int ArcSegments(float radiusPixels, float sweep) {
  const int full = std::clamp(static_cast<int>(std::sqrt(std::max(radiusPixels, 0.0f)) * 4.0f), 12, 96);
  return std::max(2, static_cast<int>(std::ceil(float(full) * sweep / (2 * Mathf::PI))));
}

void AppendArc(std::vector<Vector2>& out, const Vector2& centre, const Vector2& radii, float from, float sweep,
               float pixelsPerUnit) {
  const int steps = ArcSegments(std::max(radii.x, radii.y) * pixelsPerUnit, std::fabs(sweep));
  for (int i = 0; i <= steps; ++i) {
    const float a = from + sweep * float(i) / float(steps);
    out.push_back(centre + Vector2(std::cos(a) * radii.x, std::sin(a) * radii.y));
  }
}

std::vector<Vector2> RoundedRect(const Vector2& size, float radius, float pixelsPerUnit) {
  const float r = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
  if (r * pixelsPerUnit < 0.5f) return {{0, 0}, {size.x, 0}, {size.x, size.y}, {0, size.y}};
  std::vector<Vector2> out;
  const float quarter = Mathf::PI * 0.5f;
  AppendArc(out, {size.x - r, r}, Vector2(r), -quarter, quarter, pixelsPerUnit);
  AppendArc(out, {size.x - r, size.y - r}, Vector2(r), 0, quarter, pixelsPerUnit);
  AppendArc(out, {r, size.y - r}, Vector2(r), quarter, quarter, pixelsPerUnit);
  AppendArc(out, {r, r}, Vector2(r), 2 * quarter, quarter, pixelsPerUnit);
  return out;
}

std::vector<Vector2> Ellipse(const Vector2& centre, const Vector2& radii, float pixelsPerUnit) {
  std::vector<Vector2> out;
  AppendArc(out, centre, radii, 0, 2 * Mathf::PI, pixelsPerUnit);
  out.pop_back();  // the last point repeats the first
  return out;
}

float ClipT(float da, float db) { return da / (da - db); }

}  // namespace

std::optional<SpriteShape> SpriteShape::Parse(std::string_view sprite) {
  const size_t colon = sprite.find(':');
  const std::string_view name = sprite.substr(0, colon);
  SpriteShape shape;
  if (name.empty() && colon == std::string_view::npos) return shape;
  if (name == "rounded") shape.kind = Kind::Rounded;
  else if (name == "pill") shape.kind = Kind::Pill;
  else if (name == "circle") shape.kind = Kind::Circle;
  else if (name == "ring") shape.kind = Kind::Ring;
  else if (name == "shadow") shape.kind = Kind::Shadow;
  else if (name == "coin") shape.kind = Kind::Coin;
  else return std::nullopt;
  if (colon != std::string_view::npos) {
    const std::string_view number = sprite.substr(colon + 1);
    float value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || !(value >= 0)) return std::nullopt;
    shape.parameter = value;
  }
  return shape;
}

std::vector<Vector2> SpriteShape::Outline(const Vector2& size, float pixelsPerUnit) const {
  const float shorter = std::min(size.x, size.y);
  switch (kind) {
    case Kind::Rect:
      return {{0, 0}, {size.x, 0}, {size.x, size.y}, {0, size.y}};
    case Kind::Rounded:
      return RoundedRect(size, parameter >= 0 ? parameter : std::min(shorter * kDefaultRoundedShare, kDefaultRoundedMax),
                         pixelsPerUnit);
    case Kind::Shadow:
      return RoundedRect(size, std::min(shorter * kDefaultRoundedShare, kDefaultRoundedMax), pixelsPerUnit);
    case Kind::Pill:
      return RoundedRect(size, shorter * 0.5f, pixelsPerUnit);
    case Kind::Circle:
    case Kind::Ring:
    case Kind::Coin:
      return Ellipse(size * 0.5f, size * 0.5f, pixelsPerUnit);
  }
  return {};
}

std::vector<Vector2> SpriteShape::InnerOutline(const Vector2& size, float pixelsPerUnit) const {
  if (kind != Kind::Ring) return {};
  const float thickness = parameter >= 0 ? parameter : std::min(size.x, size.y) * kDefaultRingShare;
  const Vector2 inner = glm::max(size * 0.5f - Vector2(thickness), Vector2(0));
  // Cut with the outer edge's count so the points pair up.
  const size_t count = Outline(size, pixelsPerUnit).size();
  std::vector<Vector2> out;
  for (size_t i = 0; i < count; ++i) {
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
  std::vector<CoinLayer> layers = {disc(1.0f, 0.72f), disc(0.88f, 1.0f), disc(0.70f, 0.84f), disc(0.63f, 1.0f)};
  // The raised bar: a pill standing in the middle of the face.
  const Vector2 bar(size.x * 0.16f, size.y * 0.46f);
  std::vector<Vector2> pill = RoundedRect(bar, std::min(bar.x, bar.y) * 0.5f, pixelsPerUnit);
  for (Vector2& p : pill) p += centre - bar * 0.5f;
  layers.push_back({std::move(pill), 0.78f, 0});
  // The glint on the upper left of the face.
  layers.push_back({Ellipse(centre + Vector2(-0.36f, 0.34f) * radii, radii * Vector2(0.16f, 0.10f), pixelsPerUnit),
                    1.0f, 0.65f});
  return layers;
}

FillClipper::FillClipper(Method method, float amount, int origin, bool clockwise, const Vector2& size) {
  amount = Mathf::Clamp01(amount);
  if (amount >= 1) {
    everything_ = true;
    return;
  }
  if (amount <= 0) return;  // no region: nothing is kept
  origin = std::max(origin, 0);
  if (method == Method::Horizontal) {
    const bool fromRight = origin % 2 == 1;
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
    if (a > b) std::swap(a, b);
    const Vector2 da(std::cos(a), std::sin(a)), db(std::cos(b), std::sin(b));
    // Left of the ray at a, right of the ray at b.
    const Vector2 na(-da.y, da.x), nb(db.y, -db.x);
    regions_.push_back({HalfPlane{na, glm::dot(na, centre)}, HalfPlane{nb, glm::dot(nb, centre)}});
  }
}

void FillClipper::Clip(const std::vector<Vector2>& convex, std::vector<std::vector<Vector2>>& pieces) const {
  if (everything_) {
    pieces.push_back(convex);
    return;
  }
  for (const auto& region : regions_) {
    std::vector<Vector2> poly = convex, next;
    for (const HalfPlane& plane : region) {
      next.clear();
      for (size_t i = 0, n = poly.size(); i < n; ++i) {
        const Vector2& a = poly[i];
        const Vector2& b = poly[(i + 1) % n];
        const float da = glm::dot(plane.normal, a) - plane.offset;
        const float db = glm::dot(plane.normal, b) - plane.offset;
        if (da >= 0) next.push_back(a);
        if ((da >= 0) != (db >= 0)) next.push_back(a + (b - a) * ClipT(da, db));
      }
      poly.swap(next);
      if (poly.size() < 3) break;
    }
    if (poly.size() >= 3) pieces.push_back(std::move(poly));
  }
}

}  // namespace eng::sdl
