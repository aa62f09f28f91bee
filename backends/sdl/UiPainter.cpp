/*
 * Turns the live UI canvases into coloured and textured triangles in a DrawList. Collect must run
 * first: it gathers the canvases that Paint and HasCanvasesFor then read, and those canvases must
 * stay alive until the last such call. Paint sorts the ones its camera shows and walks each
 * hierarchy; for every graphic, Place works out the mapping from canvas units to pixels,
 * PaintImage or PaintText adds the vertices, and Record notes what was added. Shapes end up in the
 * Fill methods, which work in pixels, while sprites and texts are single textured quads.
 */
#include "backends/sdl/UiPainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string>

#include "backends/sdl/Fingerprint.h"
#include "backends/sdl/SpriteShapes.h"
#include "engine/graphics/PolygonTriangulator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/texture/Sprite.h"

namespace eng::sdl {

namespace {

constexpr float kSoftEdgePixels = 1.0f;

Vector2 Centroid(const std::vector<Vector2>& points) {
  Vector2 sum(0);
  for (const Vector2& p : points) sum += p;
  // Dividing by at least 1 gives an empty list the zero vector instead of a division by zero.
  return sum / float(std::max<size_t>(points.size(), 1));
}

// Each point's direction away from the shape at that corner, scaled so that an edge moved
// along it by `distance` stays parallel (capped at sharp corners).
std::vector<Vector2> OutwardOffsets(const std::vector<Vector2>& points, float distance, bool inward) {
  const Vector2 centre = Centroid(points);
  std::vector<Vector2> out(points.size());
  for (size_t i = 0, n = points.size(); i < n; ++i) {
    auto edgeNormal = [&](const Vector2& a, const Vector2& b) {
      const Vector2 d = b - a;
      const float len = glm::length(d);
      // Repeated points make an edge without a direction; the zero normal leaves the corner to its
      // other edge.
      if (len < 1e-5f) return Vector2(0);
      Vector2 normal(d.y / len, -d.x / len);
      // Turned away from the centroid, so the points may run in either direction and the y axis
      // may point up or down.
      if (glm::dot(normal, (a + b) * 0.5f - centre) < 0) normal = -normal;
      return normal;
    };
    const Vector2 n1 = edgeNormal(points[(i + n - 1) % n], points[i]);
    const Vector2 n2 = edgeNormal(points[i], points[(i + 1) % n]);
    Vector2 dir = n1 + n2;
    const float len = glm::length(dir);
    if (len < 1e-5f) continue;
    dir /= len;
    // Moving along the bisector by distance / cosHalf moves both edges by exactly distance: at a
    // square corner cosHalf is about 0.707, so a distance of 1 gives an offset of 1.414. The floor
    // of 0.5 limits the offset to twice the distance, so a sharp tip does not shoot far out.
    const float cosHalf = std::max(glm::dot(dir, n1 == Vector2(0) ? n2 : n1), 0.5f);
    out[i] = dir * (distance / cosHalf) * (inward ? -1.0f : 1.0f);
  }
  return out;
}

// Keeps red, green and blue, so an edge fading to this colour loses only opacity and does not
// darken.
SDL_Color Transparent(SDL_Color c) { return {c.r, c.g, c.b, 0}; }

TextAlign HorizontalAlign(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft: return TextAlign::Left;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: return TextAlign::Right;
    default: return TextAlign::Center;
  }
}

// 0 bottom, 1 middle, 2 top.
int VerticalAlign(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight: return 2;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight: return 0;
    default: return 1;
  }
}

bool WantsBold(const std::string& font) {
  std::string lower(font);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("bold") != std::string::npos;
}

// Text sizes are rendered in steps and scaled to the exact size, so a label that grows
// under a tween does not render a new picture every frame.
int RenderedTextSize(float pixels) {
  if (pixels < 24) return std::max(1, static_cast<int>(std::lround(pixels)));
  if (pixels < 64) return static_cast<int>(std::lround(pixels / 2) * 2);
  return static_cast<int>(std::lround(pixels / 4) * 4);
}

FillClipper::Method ToClipMethod(FillMethod method) {
  switch (method) {
    case FillMethod::Horizontal: return FillClipper::Method::Horizontal;
    case FillMethod::Vertical: return FillClipper::Method::Vertical;
    case FillMethod::Radial90: return FillClipper::Method::Radial90;
    case FillMethod::Radial180: return FillClipper::Method::Radial180;
    case FillMethod::Radial360: return FillClipper::Method::Radial360;
  }
  return FillClipper::Method::Radial360;
}

// The set lives as long as the program, so a missing shape painted every frame is logged once per
// name.
void WarnUnknownSprite(const std::string& sprite) {
  static std::set<std::string> warned;
  if (warned.insert(sprite).second)
    Log::Warning("Image sprite '{0}' is not a built-in shape; drawing a plain rectangle.", sprite);
}

}  // namespace

// Also empties pictureItems_, which then grows over all the Paint calls until the next Collect.
void UiPainter::Collect() {
  entries_.clear();
  pictureItems_.clear();
  int order = 0;
  for (Scene* scene : Engine::Scenes().AllLiveScenes())
    for (GameObject* root : scene->GetRootGameObjects())
      root->Walk([&](GameObject& go) {
        if (!go.activeInHierarchy()) return false;
        for (Canvas* canvas : go.GetComponents<Canvas>()) {
          if (!canvas->enabled()) continue;
          if (canvas->isRootCanvas() || canvas->overrideSorting())
            entries_.push_back({canvas, order++, canvas->effectiveSortingOrder()});
          // Only the first enabled canvas of an object counts; disabled ones before it are passed
          // over.
          break;
        }
        return true;
      });
}

void UiPainter::Paint(const Camera* camera, TargetSize target, DrawList& out) {
  std::vector<Entry> chosen;
  for (const Entry& e : entries_)
    if (e.canvas->effectiveCamera() == camera) chosen.push_back(e);
  // The stable sort keeps canvases of equal sorting order in the order Collect found them, so they
  // do not swap places between frames.
  std::stable_sort(chosen.begin(), chosen.end(),
                   [](const Entry& a, const Entry& b) { return a.sortingOrder < b.sortingOrder; });
  // Counts one Paint call only, unlike pictureItems_.
  graphicsDrawn_ = 0;
  for (const Entry& e : chosen) PaintCanvas(*e.canvas, target, out);
}

// Uses the same camera test as Paint, so it tells beforehand whether Paint would find a canvas.
bool UiPainter::HasCanvasesFor(const Camera* camera) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.canvas->effectiveCamera() == camera; });
}

void UiPainter::PaintCanvas(Canvas& canvas, TargetSize target, DrawList& out) {
  // The true marks the starting object. Without it, a canvas that overrides sorting would be taken
  // for a nested one and drawn nowhere.
  PaintObject(*canvas.gameObject(), canvas, true, target, out);
}

// Paints the object's own graphics in component order and then its children, so children cover
// their parent. A nested canvas that overrides sorting ends the descent, since Collect lists it
// separately; one that does not is painted inline as part of this canvas.
void UiPainter::PaintObject(GameObject& object, Canvas& canvas, bool isCanvasRoot, TargetSize target,
                            DrawList& out) {
  if (!object.activeInHierarchy()) return;
  if (!isCanvasRoot)
    for (Canvas* nested : object.GetComponents<Canvas>())
      if (nested->enabled() && nested->overrideSorting()) return;  // drawn as a canvas of its own
  for (auto& component : object.components()) {
    auto* image = dynamic_cast<Image*>(component.get());
    auto* text = image ? nullptr : dynamic_cast<Text*>(component.get());
    if (!image && !text) continue;
    if (!component->isActiveAndEnabled()) continue;
    Placement placement;
    // Skips only this graphic. An object without a usable rectangle still has its children painted
    // below.
    if (!Place(object, canvas, target, placement)) continue;
    // Taken before painting, so that Record sees just the vertices of this graphic.
    const size_t firstVertex = out.vertices().size();
    if (image) PaintImage(*image, placement, out);
    if (text) PaintText(*text, placement, out);
    Record(out, firstVertex, text ? text->text() : std::string());
  }
  for (size_t i = 0; i < object.children().size(); ++i)
    PaintObject(*object.children()[i], canvas, false, target, out);
}

// Builds the mapping from three projected corners: the lower-left is the origin, and the edges to
// the lower-right and upper-left, divided by the local size, are the axes. A 100-unit width that
// spans 200 pixels gives an xAxis of length 2. Rotation and scale are thereby carried in the axes.
bool UiPainter::Place(GameObject& object, Canvas& canvas, TargetSize target, Placement& placement) {
  auto* rect = object.GetComponent<RectTransform>();
  if (!rect) return false;
  const Rect local = rect->rect();
  // Both sizes are divisors below, and a NaN fails this test as well.
  if (!(local.width > 0 && local.height > 0)) return false;
  const std::array<Vector3, 4> world = rect->GetWorldCorners();  // bl, tl, tr, br
  Vector2 screen[4];
  for (size_t i = 0; i < 4; ++i) {
    Vector2 s;
    if (!canvas.WorldToScreen(world[i], s)) return false;
    // Screen y counts from the bottom and pixel y from the top: in a target 1080 high, 80 becomes
    // 1000.
    screen[i] = {s.x, target.height - s.y};
  }
  placement.origin = screen[0];
  placement.xAxis = (screen[3] - screen[0]) / local.width;
  placement.yAxis = (screen[1] - screen[0]) / local.height;
  placement.size = {local.width, local.height};
  return true;
}

// Tries the loaded sprite first and falls back to the built-in shape. A shape then takes the first
// path that fits: partly filled, hollow, layered picture, or plain outline. Each of these paths
// returns, so an image is not drawn twice.
void UiPainter::PaintImage(Image& image, const Placement& placement, DrawList& out) {
  const Color color = image.EffectiveColor();
  if (color.a <= 0) return;
  if (image.spriteAsset() && PaintSpriteAsset(image, placement, out)) return;
  std::optional<SpriteShape> shape = SpriteShape::Parse(image.sprite());
  if (!shape) {
    WarnUnknownSprite(image.sprite());
    shape = SpriteShape{};
  }
  const SDL_Color fill = ToSdlColor(color);
  const float ppu = placement.pixelsPerUnit();
  const std::vector<Vector2> outline = shape->Outline(placement.size, ppu);
  const std::vector<Vector2> inner = shape->InnerOutline(placement.size, ppu);
  ++graphicsDrawn_;

  auto toPixels = [&](const std::vector<Vector2>& local) {
    std::vector<Vector2> pixels;
    pixels.reserve(local.size());
    for (const Vector2& p : local) pixels.push_back(placement.Map(p));
    return pixels;
  };

  // A full amount needs no clipping and goes on to the paths with soft edges; the clipped pieces
  // have hard ones.
  if (image.type() == ImageType::Filled && image.fillAmount() < 1) {
    const FillClipper clipper(ToClipMethod(image.fillMethod()), image.fillAmount(), image.fillOrigin(),
                              image.fillClockwise(), placement.size);
    std::vector<std::vector<Vector2>> pieces;
    if (inner.empty()) {
      clipper.Clip(outline, pieces);
    } else {
      // A ring is not convex, so it is clipped as one four-cornered piece per outline edge. This
      // pairs inner[i] with outline[i], so both lists must match point for point.
      for (size_t i = 0, n = outline.size(); i < n; ++i)
        clipper.Clip({inner[i], outline[i], outline[(i + 1) % n], inner[(i + 1) % n]}, pieces);
    }
    for (const auto& piece : pieces) FillFan(toPixels(piece), fill, out);
    return;
  }
  if (!inner.empty()) {
    FillBand(toPixels(outline), toPixels(inner), fill, out);
    return;
  }
  if (const std::vector<CoinLayer> layers = PictureLayers(*shape, placement.size, ppu); !layers.empty()) {
    for (const CoinLayer& layer : layers) {
      // A layer with a colour of its own ignores the image's tint and takes over only its opacity,
      // so it still fades with the image.
      if (layer.own.a > 0) {
        FillSoft(toPixels(layer.outline), ToSdlColor(Color(layer.own.r, layer.own.g, layer.own.b, color.a * layer.own.a)),
                 kSoftEdgePixels, out);
        continue;
      }
      // Shade scales the tint and glint then moves it towards white. A channel of 0.8 with shade
      // 0.5 becomes 0.4, and glint 0.25 lifts it to 0.4 + 0.6 * 0.25 = 0.55.
      Color tone(color.r * layer.shade, color.g * layer.shade, color.b * layer.shade, color.a);
      tone = Color(tone.r + (1 - tone.r) * layer.glint, tone.g + (1 - tone.g) * layer.glint,
                   tone.b + (1 - tone.b) * layer.glint, color.a);
      FillSoft(toPixels(layer.outline), ToSdlColor(tone), kSoftEdgePixels, out);
    }
    return;
  }
  // FadeWidth is in canvas units and becomes pixels here; the ordinary edge is already in pixels.
  const float fade = shape->kind == SpriteShape::Kind::Shadow ? shape->FadeWidth(placement.size) * ppu : kSoftEdgePixels;
  FillSoft(toPixels(outline), fill, fade, out);
}

bool UiPainter::PaintSpriteAsset(Image& image, const Placement& placement, DrawList& out) {
  const Sprite& sprite = *image.spriteAsset();
  // Also guards the aspect division below against a sprite without height.
  if (!textures_ || !sprite.texture || sprite.rect.width <= 0 || sprite.rect.height <= 0) return false;
  SDL_Texture* texture = textures_->Upload(*sprite.texture);
  if (!texture) return false;
  ++graphicsDrawn_;
  // The part of the rectangle the picture covers: all of it, or with its aspect kept, the
  // largest centred part of the sprite's shape.
  Vector2 from(0), size = placement.size;
  if (image.preserveAspect()) {
    // A square sprite in a 200 by 100 element: 2 is greater than 1, so the width becomes 100 and
    // the picture starts at x = 50.
    const float aspect = sprite.rect.width / sprite.rect.height;
    if (size.x / size.y > aspect) size.x = size.y * aspect;
    else size.y = size.x / aspect;
    from = (placement.size - size) * 0.5f;
  }
  float fill = 1;
  if (image.type() == ImageType::Filled && image.fillMethod() == FillMethod::Horizontal) fill = image.fillAmount();
  // Nothing is visible, yet the image counts as handled; false would make PaintImage draw a shape
  // instead.
  if (fill <= 0) return true;
  const Sprite::UvRect uv = sprite.Uvs();
  // The texture is cut at the same fraction as the quad, so a partial fill hides the right part
  // instead of squeezing the picture.
  const float u1 = uv.u0 + (uv.u1 - uv.u0) * fill;
  const SDL_Color tint = ToSdlColor(image.EffectiveColor());
  out.UseTexture(texture);
  // The indices below are offsets from this count, so it is read after the texture is set and
  // before the corners are added.
  const int first = out.batchVertexCount();
  out.AddVertex(placement.Map({from.x, from.y + size.y}), tint, {uv.u0, uv.v0});
  out.AddVertex(placement.Map({from.x + size.x * fill, from.y + size.y}), tint, {u1, uv.v0});
  out.AddVertex(placement.Map({from.x + size.x * fill, from.y}), tint, {u1, uv.v1});
  out.AddVertex(placement.Map({from.x, from.y}), tint, {uv.u0, uv.v1});
  out.AddWholeTriangle(first, first + 1, first + 2);
  out.AddWholeTriangle(first, first + 2, first + 3);
  // The Fill methods do not choose a texture themselves, so shapes painted next depend on this
  // reset.
  out.UseTexture(nullptr);
  return true;
}

// Hashes everything that the graphic added and bounds it in whole pixels. A graphic that added no
// vertices gets no item.
void UiPainter::Record(const DrawList& out, size_t firstVertex, const std::string& words) {
  const std::vector<SDL_Vertex>& vertices = out.vertices();
  if (vertices.size() <= firstVertex) return;
  Fingerprint key;
  key.Add(out.batches().empty() ? nullptr : out.batches().back().texture);
  // Two different strings can produce identical quads, so the words themselves go into the key.
  for (char c : words) key.Add(c);
  float x0 = vertices[firstVertex].position.x, x1 = x0, y0 = vertices[firstVertex].position.y, y1 = y0;
  for (size_t i = firstVertex; i < vertices.size(); ++i) {
    const SDL_Vertex& v = vertices[i];
    key.Add(v.position.x).Add(v.position.y).Add(v.color).Add(v.tex_coord.x).Add(v.tex_coord.y);
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  // Rounded outwards with 2 pixels to spare on each side: x from 10.3 to 20.6 gives left 8 and
  // width 21 + 2 - 8 = 15.
  const int left = static_cast<int>(std::floor(x0)) - 2, top = static_cast<int>(std::floor(y0)) - 2;
  pictureItems_.push_back({key.value(), {left, top, static_cast<int>(std::ceil(x1)) + 2 - left,
                                         static_cast<int>(std::ceil(y1)) + 2 - top}});
}

// Expects a convex outline and adds exactly one vertex per point, in order; FillSoft relies on
// that to find them again.
void UiPainter::FillFan(const std::vector<Vector2>& pixels, SDL_Color color, DrawList& out) {
  if (pixels.size() < 3) return;
  const int first = out.batchVertexCount();
  for (const Vector2& p : pixels) out.AddVertex(p, color);
  // Crosswise strips rather than a fan: the software renderer pays for each box's pixels.
  zigzag_.clear();
  PolygonTriangulator::TriangulateConvex(pixels, zigzag_);
  for (size_t t = 0; t + 2 < zigzag_.size(); t += 3)
    out.AddWholeTriangle(first + int(zigzag_[t]), first + int(zigzag_[t + 1]), first + int(zigzag_[t + 2]));
}

// Fills the shape at full size and puts the fade outside it, as a ring whose outer vertices are
// transparent. The drawn area is therefore larger than the outline by about fadePixels.
void UiPainter::FillSoft(const std::vector<Vector2>& pixels, SDL_Color color, float fadePixels, DrawList& out) {
  const int n = static_cast<int>(pixels.size());
  if (n < 3) return;
  FillFan(pixels, color, out);
  // The n vertices FillFan has just added are reused as the inner side of the ring, so the fill
  // and the fade meet without a gap.
  const int solid = out.batchVertexCount() - n;
  const std::vector<Vector2> offsets = OutwardOffsets(pixels, fadePixels, false);
  const int faded = out.batchVertexCount();
  for (int i = 0; i < n; ++i) out.AddVertex(pixels[size_t(i)] + offsets[size_t(i)], Transparent(color));
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    // Two triangles per edge; j wraps, so the last edge joins the first point.
    out.AddWholeTriangle(solid + i, faded + i, faded + j);
    out.AddWholeTriangle(solid + i, faded + j, solid + j);
  }
}

// Draws a ring between two outlines whose points correspond by index; outlines of different length
// draw nothing. The fade runs outwards from the outer one and into the hole from the inner one.
void UiPainter::FillBand(const std::vector<Vector2>& outer, const std::vector<Vector2>& inner, SDL_Color color,
                         DrawList& out) {
  const int n = static_cast<int>(outer.size());
  if (n < 3 || inner.size() != outer.size()) return;
  const std::vector<Vector2> outOffsets = OutwardOffsets(outer, kSoftEdgePixels, false);
  const std::vector<Vector2> inOffsets = OutwardOffsets(inner, kSoftEdgePixels, true);
  // Each point owns four consecutive vertices: +0 outer, +1 inner, +2 faded outer, +3 faded inner.
  const int o = out.batchVertexCount();
  for (int i = 0; i < n; ++i) {
    out.AddVertex(outer[size_t(i)], color);
    out.AddVertex(inner[size_t(i)], color);
    out.AddVertex(outer[size_t(i)] + outOffsets[size_t(i)], Transparent(color));
    out.AddVertex(inner[size_t(i)] + inOffsets[size_t(i)], Transparent(color));
  }
  auto quad = [&](int a, int b, int c, int d) {
    out.AddWholeTriangle(a, b, c);
    out.AddWholeTriangle(a, c, d);
  };
  for (int i = 0; i < n; ++i) {
    // With four points, the last edge has a = o + 12 and b = o, which closes the ring.
    const int a = o + 4 * i, b = o + 4 * ((i + 1) % n);
    quad(a, b, b + 1, a + 1);      // the solid band
    quad(a + 2, b + 2, b, a);      // soft outer edge
    quad(a + 1, b + 1, b + 3, a + 3);  // soft inner edge
  }
}

// Asks for a picture at a stepped size, converts its size back to canvas units, aligns it within
// the element and draws it as one tinted quad.
void UiPainter::PaintText(Text& label, const Placement& placement, DrawList& out) {
  if (label.text().empty()) return;
  const Color color = label.EffectiveColor();
  if (color.a <= 0) return;
  const float ppuX = glm::length(placement.xAxis), ppuY = glm::length(placement.yAxis);
  const float pixels = float(label.fontSize()) * ppuY;
  if (pixels < 1 || ppuX <= 0) return;
  TextRequest request;
  request.text = label.text();
  request.pixelSize = RenderedTextSize(pixels);
  // A 35-unit font at 2 pixels per unit needs 70 pixels, is rendered at 72 and is drawn at 70 /
  // 72, about 0.972.
  const float scale = pixels / float(request.pixelSize);
  request.bold = WantsBold(label.font());
  // The width is given in the picture's own pixels: 120 units at 2 pixels per unit and that scale
  // give 246. At least 1 is asked for, because 0 would turn wrapping off.
  request.wrapWidth = std::max(1, static_cast<int>(placement.size.x * ppuX / scale));
  request.align = HorizontalAlign(label.alignment());
  const TextImage image = text_.Render(request);
  if (!image.texture) return;
  ++graphicsDrawn_;

  Vector2 drawn(float(image.width) * scale / ppuX, float(image.height) * scale / ppuY);
  // A word too wide for its label is drawn smaller rather than spilling out of it.
  const bool shrunk = drawn.x > placement.size.x && drawn.x > 0;
  // Both directions shrink alike: 150 units in a label of 120 are drawn at 0.8, which keeps the
  // letters' proportions.
  if (shrunk) drawn *= placement.size.x / drawn.x;
  float x = 0, y = 0;
  // The alignment matters twice: it places the lines inside the picture, and here the picture
  // inside the label.
  if (request.align == TextAlign::Center) x = (placement.size.x - drawn.x) * 0.5f;
  if (request.align == TextAlign::Right) x = placement.size.x - drawn.x;
  const int vertical = VerticalAlign(label.alignment());
  // Height is not fitted. A text 50 high in a label of 40 gets y = -10 when aligned to the top and
  // runs out below; in the middle it gets -5 and overflows both ways.
  if (vertical == 1) y = (placement.size.y - drawn.y) * 0.5f;
  if (vertical == 2) y = placement.size.y - drawn.y;

  Vector2 corners[4] = {placement.Map({x, y + drawn.y}), placement.Map({x + drawn.x, y + drawn.y}),
                        placement.Map({x + drawn.x, y}), placement.Map({x, y})};  // tl, tr, br, bl
  // Unrotated text at its own size lands on whole pixels, which keeps it crisp.
  const bool upright = std::fabs(placement.xAxis.y) < 1e-4f && std::fabs(placement.yAxis.x) < 1e-4f;
  if (upright && !shrunk && std::fabs(scale - 1) < 1e-3f) {
    // One shift for all four corners keeps the quad's size: a top-left at (10.3, 20.6) moves
    // everything by (-0.3, 0.4). Scaled or shrunk text is resampled in any case, so it is left
    // where it falls.
    const Vector2 snap = glm::round(corners[0]) - corners[0];
    for (Vector2& c : corners) c += snap;
  }
  const SDL_Color tint = ToSdlColor(color);
  out.UseTexture(image.texture);
  const int first = out.batchVertexCount();
  // The picture's first row is its top, so v is 0 at the two upper corners.
  const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) out.AddVertex(corners[i], tint, uvs[i]);
  out.AddWholeTriangle(first, first + 1, first + 2);
  out.AddWholeTriangle(first, first + 2, first + 3);
  out.UseTexture(nullptr);
}

}  // namespace eng::sdl
