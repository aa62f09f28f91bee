/*
 * Turns the live scenes into a depth-sorted list of meshes and lines, then projects each one on
 * the CPU into coloured 2D triangles for a DrawList. Prepare must come first: it stores the
 * projector, collects and sorts the items, then computes their keys and pixel boxes. Draw replays
 * that stored list, as a whole, by index range or within a rectangle, and hands each item to
 * PaintMesh or PaintLine. The items hold plain pointers to renderers, so a list is good only while
 * those renderers live. The scratch vectors are shared between calls and refilled by each user, so
 * nothing may be kept in them from one item to the next.
 */
#include "backends/sdl/WorldPainter.h"

#include "backends/sdl/Fingerprint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

namespace eng::sdl {

namespace {

// The w of 1 makes the matrix's translation count. The result's w is dropped without a divide,
// which suits pose and view matrices but not a perspective one.
Vector3 TransformPoint(const Matrix4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1)); }

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Positive when the pixel-space triangle (y down) winds clockwise on the target, which is
// counter-clockwise as the viewer sees it: a front face.
float FrontArea(const Vector2& a, const Vector2& b, const Vector2& c) {
  // The cross product gives twice the area, so (0,0), (0,10), (10,0), which runs down the left
  // side and then to the upper right, gives 100 for a triangle of 50 pixels. Swapping two corners
  // flips the sign.
  return -((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// Twice the smallest pixel area worth drawing.
constexpr float kMinDoubleArea = 0.5f;

// The range test comes before the shift because shifting a 32-bit value by 32 or more, or by a
// negative count, is undefined. With mask 5 (bits 0 and 2), layer 2 gives 5 & 4, which is not
// zero, and layer 1 gives 0.
bool InMask(const GameObject& object, unsigned mask) {
  const int layer = object.layer();
  return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

}  // namespace

// Rebuilds items_ from nothing on each call. Boxes are left empty here; Fingerprint fills them in
// once the order is settled.
void WorldPainter::Collect(const Camera& camera, const CameraProjector& projector) {
  items_.clear();
  const unsigned mask = camera.cullingMask();
  int order = 0;
  for (Scene* scene : Engine::Scenes().AllLiveScenes())
    for (GameObject* root : scene->GetRootGameObjects())
      root->Walk([&](GameObject& go) {
        if (!go.activeInHierarchy()) return false;
        // Unlike the inactive case above, this returns true: the mask is tested against each
        // object's own layer, so a culled parent says nothing about its children.
        if (!InMask(go, mask)) return true;
        for (auto& component : go.components()) {
          Component* c = component.get();
          if (auto* mesh = dynamic_cast<MeshRenderer*>(c)) {
            if (!mesh->WillDraw()) continue;
            const Vector3 centre = go.transform().TransformPoint(mesh->mesh()->BoundsCenter());
            // The depth is that of the bounds' centre, one value for the whole mesh. A positive
            // sorting offset lowers it, so the piece counts as nearer and is painted later: depth
            // 10 with offset 3 sorts as 7.
            const float depth = TransformPoint(projector.worldToCamera(), centre).z - mesh->sortingOffset();
            items_.push_back({depth, order++, mesh, nullptr});
          } else if (auto* line = dynamic_cast<LineRenderer*>(c)) {
            // PaintLine relies on there being at least two points here, since it divides by the
            // count less one.
            if (!line->isActiveAndEnabled() || line->positionCount() < 2) continue;
            float sum = 0;
            for (int i = 0; i < line->positionCount(); ++i)
              sum += TransformPoint(projector.worldToCamera(), line->GetWorldPosition(i)).z;
            // A line sorts by the mean depth of its points: depths 4, 6 and 11 give 7 before the
            // offset is taken off.
            items_.push_back({sum / float(line->positionCount()) - line->sortingOffset(), order++, nullptr, line});
          }
        }
        return true;
      });
  // No two items share an order number, so the comparison never ties and a plain sort gives the
  // same result each time. Without it, pieces of equal depth could swap places between frames and
  // flicker.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });
}

// The order of the steps matters: Collect measures depth with the new projector, and Fingerprint
// needs both the projector and the sorted items to place the boxes.
uint64_t WorldPainter::Prepare(const Camera& camera, TargetSize target) {
  projector_.emplace(camera, target);
  Collect(camera, *projector_);
  return Fingerprint(camera, target);
}

// The range counts positions in items_, which match itemKeys() but not pictureItems(), where one
// line may have several entries or none. A `to` past the end is cut to the list's size, so the
// default draws through to the last item.
void WorldPainter::Draw(DrawList& out, const SDL_Rect* within, size_t from, size_t to) {
  objectsDrawn_ = 0;
  if (!projector_) return;
  // The cache is keyed by mesh address, so it is emptied on each Draw: colours edited since, or a
  // new mesh at an old address, must not find stale entries.
  colorCache_.clear();
  out.UseTexture(nullptr);
  for (size_t i = from; i < std::min(to, items_.size()); ++i) {
    const Item& item = items_[i];
    if (within && !Overlap(item.box, *within)) continue;
    if (item.mesh) PaintMesh(*item.mesh, *projector_, out, within);
    if (item.line) PaintLine(*item.line, *projector_, out);
    // Counts items whose box passed the test, even if all their triangles are then rejected.
    ++objectsDrawn_;
  }
}

uint64_t WorldPainter::Fingerprint(const Camera& camera, TargetSize target) {
  sdl::Fingerprint f;
  const Transform& eye = camera.gameObject()->transform();
  f.Add(camera.GetInstanceID()).Add(eye.localToWorldMatrix()).Add(target.width).Add(target.height);
  f.Add(camera.orthographic()).Add(camera.fieldOfView()).Add(camera.orthographicSize());
  f.Add(camera.nearClipPlane()).Add(camera.farClipPlane()).Add(camera.cullingMask());
  // Taken before any piece is added, so this value depends on the camera and target alone while f
  // goes on to cover the pieces.
  cameraKey_ = f.value();
  pictureItems_.clear();
  itemKeys_.clear();
  for (Item& item : items_) {
    sdl::Fingerprint piece;
    if (const MeshRenderer* m = item.mesh) {
      // The pose itself rather than the transform's version: physics writes the same pose
      // back to bodies at rest every step.
      piece.Add(m->GetInstanceID()).Add(m->gameObject()->transform().localToWorldMatrix()).Add(m->mesh().get());
      piece.Add(m->color()).Add(m->sortingOffset()).Add(m->sortTriangles());
    } else if (const LineRenderer* l = item.line) {
      piece.Add(l->GetInstanceID()).Add(l->gameObject()->transform().localToWorldMatrix()).Add(l->useWorldSpace());
      piece.Add(l->loop()).Add(l->sortingOffset());
      piece.Add(l->startWidth()).Add(l->endWidth()).Add(l->startColor()).Add(l->endColor());
      for (const Vector3& p : l->GetPositions()) piece.Add(p.x).Add(p.y).Add(p.z);
    }
    f.Add(piece.value());
    // Draw tests this box against its rectangle, so it has to be set before any partial drawing.
    item.box = BoxOf(item, *projector_, target);
    itemKeys_.push_back(piece.value());
    if (item.line) AddLinePieces(*item.line, piece.value(), *projector_);
    else pictureItems_.push_back({piece.value(), item.box});
  }
  return f.value();
}

void WorldPainter::AddLinePieces(const LineRenderer& line, uint64_t key, const CameraProjector& projector) {
  // A long slanting rope's box is mostly empty board: its stretches are boxed one by one, so
  // a swaying rope marks little more than itself dirty.
  constexpr int kPointsPerStretch = 4;
  const int n = line.positionCount();
  float widest = 0;
  std::vector<Vector2>& pixels = linePixels_;
  pixels.clear();
  for (int i = 0; i < n; ++i) {
    const Vector3 c = TransformPoint(projector.worldToCamera(), line.GetWorldPosition(i));
    if (!projector.InDepthRange(c.z)) return;  // not drawn at all
    pixels.push_back(projector.ToPixels(c));
    widest = std::max(widest, projector.PixelsPerUnit(c.z));
  }
  const float grow = 2 + std::max(line.startWidth(), line.endWidth()) * widest;
  // Stretches share their end point, so the segment between two of them is not lost. Ten points
  // give 0 to 4, 4 to 8 and 8 to 9; with nine points the loop ends after 4 to 8, as a stretch
  // needs at least one segment.
  for (int start = 0, stretch = 0; start + 1 < n; start += kPointsPerStretch, ++stretch) {
    const int end = std::min(n - 1, start + kPointsPerStretch);
    Vector2 low = pixels[size_t(start)], high = low;
    for (int i = start; i <= end; ++i) low = glm::min(low, pixels[size_t(i)]), high = glm::max(high, pixels[size_t(i)]);
    const int x0 = static_cast<int>(std::floor(std::max(low.x - grow, -1e6f)));
    const int y0 = static_cast<int>(std::floor(std::max(low.y - grow, -1e6f)));
    const int x1 = static_cast<int>(std::ceil(std::min(high.x + grow, 1e6f)));
    const int y1 = static_cast<int>(std::ceil(std::min(high.y + grow, 1e6f)));
    // Mixing in the stretch number gives each stretch its own key, while a change to the line's
    // key still changes all of them. Counting from 1 keeps the first one different from the line's
    // own key too.
    pictureItems_.push_back({key ^ (0x9e3779b97f4a7c15ull * uint64_t(stretch + 1)), {x0, y0, x1 - x0, y1 - y0}});
  }
}

// The result may reach past the target's edges; it is not cut to the screen. An empty box means
// the piece has nothing to draw.
SDL_Rect WorldPainter::BoxOf(const Item& item, const CameraProjector& projector, TargetSize target) const {
  // A pixel or two beyond the exact edges, for the rasterizer's rounding.
  constexpr float kMargin = 2;
  const SDL_Rect whole{0, 0, static_cast<int>(target.width), static_cast<int>(target.height)};
  Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  float grow = kMargin;
  // Widens the bounds by one camera-space point, or returns false and leaves them alone when the
  // point is outside the depth range.
  auto add = [&](const Vector3& cameraSpace) {
    if (!projector.InDepthRange(cameraSpace.z)) return false;
    const Vector2 p = projector.ToPixels(cameraSpace);
    low = glm::min(low, p);
    high = glm::max(high, p);
    return true;
  };
  if (const MeshRenderer* m = item.mesh) {
    const Matrix4 toCamera = projector.worldToCamera() * m->gameObject()->transform().localToWorldMatrix();
    const Vector3 a = m->mesh()->BoundsMin(), b = m->mesh()->BoundsMax();
    // The corners of the mesh's box hold its whole picture while they all lie in front of
    // the eye; a piece reaching behind it is drawn only in part, somewhere on the screen.
    for (int corner = 0; corner < 8; ++corner) {
      // The three bits of the corner number choose min or max per axis: corner 5 (binary 101) is
      // max x, min y, max z.
      const Vector3 p(corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z);
      if (!add(TransformPoint(toCamera, p))) return whole;
    }
  } else if (const LineRenderer* l = item.line) {
    float widest = 0;
    for (int i = 0; i < l->positionCount(); ++i) {
      const Vector3 c = TransformPoint(projector.worldToCamera(), l->GetWorldPosition(i));
      if (!add(c)) return SDL_Rect{0, 0, 0, 0};  // not drawn at all
      widest = std::max(widest, projector.PixelsPerUnit(c.z));
    }
    // A mitred bend reaches out at most a whole width on either side.
    grow += std::max(l->startWidth(), l->endWidth()) * widest;
  }
  // With no points added, low is still the largest float and high the lowest, so the test fails
  // and the box is empty.
  if (!(low.x <= high.x && low.y <= high.y)) return SDL_Rect{0, 0, 0, 0};
  const float x0 = std::floor(low.x - grow), y0 = std::floor(low.y - grow);
  const float x1 = std::ceil(high.x + grow), y1 = std::ceil(high.y + grow);
  // Far off the screen: kept as the screen's edge so the numbers stay in range.
  const float limit = 1 << 20;
  // The clamp has to come before the cast, as converting a float outside int's range is undefined.
  // At 1048576 either way, a side is at most 2097152, so the subtractions below cannot overflow.
  const int ix0 = static_cast<int>(std::clamp(x0, -limit, limit)), iy0 = static_cast<int>(std::clamp(y0, -limit, limit));
  const int ix1 = static_cast<int>(std::clamp(x1, -limit, limit)), iy1 = static_cast<int>(std::clamp(y1, -limit, limit));
  return SDL_Rect{ix0, iy0, ix1 - ix0, iy1 - iy0};
}

// The reference stays good while other pairs are added, since an unordered_map does not move its
// elements when it grows. It ends when Draw next clears the cache.
const std::vector<SDL_Color>& WorldPainter::ColorsFor(const Mesh& mesh, const Color& tint) {
  const ColorKey key{&mesh, tint.r, tint.g, tint.b, tint.a};
  auto [it, added] = colorCache_.try_emplace(key);
  if (added) {
    it->second.resize(mesh.vertices().size());
    for (size_t i = 0; i < it->second.size(); ++i) it->second[i] = ToSdlColor(Multiply(mesh.VertexColor(uint32_t(i)), tint));
  }
  return it->second;
}

void WorldPainter::PaintMesh(MeshRenderer& renderer, const CameraProjector& projector, DrawList& out,
                             const SDL_Rect* within) {
  const Mesh& mesh = *renderer.mesh();
  const Matrix4& model = renderer.gameObject()->transform().localToWorldMatrix();
  const Matrix4 toCamera = projector.worldToCamera() * model;
  // A mirrored transform turns every face inside out.
  const bool mirrored = glm::determinant(glm::mat3(model)) < 0;

  const std::vector<Vector3>& vertices = mesh.vertices();
  const size_t count = vertices.size();
  const std::vector<SDL_Color>& colors = ColorsFor(mesh, renderer.color());
  cameraSpace_.resize(count);
  usable_.resize(count);
  pixels_.resize(count);
  // Every mesh vertex gets a slot, even an unusable one, so mesh index k is simply first + k in
  // the batch.
  const int first = out.ReserveVertices(static_cast<int>(count));
  SDL_Vertex* written = &out.VertexAt(first);  // good until the first triangle is added
  for (size_t i = 0; i < count; ++i) {
    const Vector3 c = TransformPoint(toCamera, vertices[i]);
    cameraSpace_[i] = c;
    // A vertex outside the depth range is parked at (0, 0) and marked. frontFacing rejects each
    // triangle that uses one, so triangles crossing a plane are dropped whole, not clipped.
    usable_[i] = projector.InDepthRange(c.z);
    pixels_[i] = usable_[i] ? projector.ToPixels(c) : Vector2(0);
    written[i] = SDL_Vertex{{pixels_[i].x, pixels_[i].y}, colors[i], {0, 0}};
  }

  const std::vector<uint32_t>& tris = mesh.triangles();
  // Drawing inside a rectangle, a triangle wholly outside it would only cost SDL its set-up.
  const float left = within ? float(within->x) - 1 : 0, top = within ? float(within->y) - 1 : 0;
  const float right = within ? float(within->x + within->w) + 1 : 0, bottom = within ? float(within->y + within->h) + 1 : 0;
  auto outside = [&](const Vector2& a, const Vector2& b, const Vector2& c) {
    return std::max({a.x, b.x, c.x}) < left || std::min({a.x, b.x, c.x}) > right || std::max({a.y, b.y, c.y}) < top ||
           std::min({a.y, b.y, c.y}) > bottom;
  };
  // The depth check must come first, because the pixel positions of unusable vertices mean nothing
  // to the two tests after it.
  auto frontFacing = [&](uint32_t a, uint32_t b, uint32_t c) {
    if (!usable_[a] || !usable_[b] || !usable_[c]) return false;
    if (within && outside(pixels_[a], pixels_[b], pixels_[c])) return false;
    const float area = FrontArea(pixels_[a], pixels_[b], pixels_[c]);
    // Slivers seen edge-on cover no pixel but still cost the rasterizer a setup each.
    return mirrored ? area < -kMinDoubleArea : area > kMinDoubleArea;
  };
  auto emit = [&](size_t t) {
    const int a = first + int(tris[t]), b = first + int(tris[t + 1]), c = first + int(tris[t + 2]);
    // Swapping two corners undoes the mirror's flip, so triangles reach the list with one winding
    // either way.
    if (mirrored) out.AddWholeTriangle(a, c, b);
    else out.AddWholeTriangle(a, b, c);
  };

  if (!renderer.sortTriangles()) {
    // Testing t + 2 ignores one or two leftover indices at the end and copes with an empty list,
    // where size() - 2 would wrap around.
    for (size_t t = 0; t + 2 < tris.size(); t += 3)
      if (frontFacing(tris[t], tris[t + 1], tris[t + 2])) emit(t);
    return;
  }
  triangleOrder_.clear();
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    if (!frontFacing(tris[t], tris[t + 1], tris[t + 2])) continue;
    const Vector3 centre = (cameraSpace_[tris[t]] + cameraSpace_[tris[t + 1]] + cameraSpace_[tris[t + 2]]) / 3.0f;
    // The eye is the origin of camera space, so the dot product is the squared distance. It sorts
    // the same as the distance and saves a square root.
    triangleOrder_.emplace_back(glm::dot(centre, centre), static_cast<int>(t));
  }
  // Farthest from the eye first; distance (not depth) keeps side walls in order too.
  std::stable_sort(triangleOrder_.begin(), triangleOrder_.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [distance, t] : triangleOrder_) emit(static_cast<size_t>(t));
}

// Works in two passes, since a point's share of the length is unknown until the total is. The
// vertices come after both, so a line given up on for depth leaves the batch untouched.
void WorldPainter::PaintLine(LineRenderer& line, const CameraProjector& projector, DrawList& out) {
  const int n = line.positionCount();
  linePixels_.clear();
  lineWidths_.clear();
  lineT_.clear();
  // Colour and width run along the line's length, so uneven spacing does not bunch them.
  float total = 0;
  Vector3 previous{};
  for (int i = 0; i < n; ++i) {
    const Vector3 world = line.GetWorldPosition(i);
    if (i > 0) total += glm::length(world - previous);
    previous = world;
    const Vector3 c = TransformPoint(projector.worldToCamera(), world);
    if (!projector.InDepthRange(c.z)) return;  // a rope behind the eye is not drawn at all
    linePixels_.push_back(projector.ToPixels(c));
    lineT_.push_back(total);
    lineWidths_.push_back(c.z);  // depth for now; the width once t is known
  }
  for (int i = 0; i < n; ++i) {
    // Points at lengths 0, 1 and 4 get t = 0, 0.25 and 1. If all points coincide the total is 0,
    // and t goes by index instead of dividing by zero.
    const float t = total > 0 ? lineT_[size_t(i)] / total : float(i) / float(n - 1);
    lineT_[size_t(i)] = t;
    lineWidths_[size_t(i)] = line.WidthAt(t) * projector.PixelsPerUnit(lineWidths_[size_t(i)]);
  }

  // A loop needs three points; with two, the closing segment would only run back over the first.
  const bool loop = line.loop() && n > 2;
  // Points closer than a ten-thousandth of a pixel give a zero vector, as normalising them would
  // blow up. The loop below takes zero to mean no direction.
  auto direction = [&](int from, int to) {
    const Vector2 d = linePixels_[size_t(to)] - linePixels_[size_t(from)];
    const float len = glm::length(d);
    return len > 1e-4f ? d / len : Vector2(0);
  };
  const int firstVertex = out.batchVertexCount();
  const int points = loop ? n + 1 : n;
  for (int k = 0; k < points; ++k) {
    // A loop visits its first point again at the end: with n = 4 there are 5 steps, and k = 4 is
    // point 0 with neighbours 3 and 1.
    const int i = k % n;
    const int prev = loop ? (i + n - 1) % n : std::max(i - 1, 0);
    const int next = loop ? (i + 1) % n : std::min(i + 1, n - 1);
    Vector2 dIn = direction(prev, i), dOut = direction(i, next);
    // At the ends of an open line prev or next is the point itself, so one direction is zero and
    // borrows the other. The ends are thus cut square.
    if (dIn == Vector2(0)) dIn = dOut;
    if (dOut == Vector2(0)) dOut = dIn;
    Vector2 tangent = dIn + dOut;
    // The sum of the two directions halves the bend. When the line doubles straight back they
    // cancel, and the outgoing direction stands in.
    tangent = glm::length(tangent) > 1e-4f ? glm::normalize(tangent) : dOut;
    const Vector2 normal(-tangent.y, tangent.x);
    // A miter keeps the width across a bend; capped so a sharp bend does not spike.
    const Vector2 edgeNormal(-dOut.y, dOut.x);
    const float cosHalf = std::max(std::fabs(glm::dot(normal, edgeNormal)), 0.5f);
    const float half = lineWidths_[size_t(i)] * 0.5f / cosHalf;
    const float t = loop && k == n ? 1.0f : lineT_[size_t(i)];
    const SDL_Color color = ToSdlColor(line.ColorAt(t));
    out.AddVertex(linePixels_[size_t(i)] + normal * half, color);
    out.AddVertex(linePixels_[size_t(i)] - normal * half, color);
  }
  // Each point left two vertices, plus side then minus side, so a and a + 1 belong to point k and
  // a + 2 and a + 3 to the next. The two triangles share the diagonal from a to a + 3.
  for (int k = 0; k + 1 < points; ++k) {
    const int a = firstVertex + 2 * k;
    out.AddTriangle(a, a + 1, a + 3);
    out.AddTriangle(a, a + 3, a + 2);
  }
}

}  // namespace eng::sdl
