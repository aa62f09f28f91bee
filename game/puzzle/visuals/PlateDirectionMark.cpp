#include "game/puzzle/visuals/PlateDirectionMark.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/PolygonTriangulator.h"
#include "game/puzzle/blocks/Block.h"
#include "game/puzzle/board/BoardDimensions.h"
#include "game/puzzle/board/BoardVisual.h"

namespace VelkGames::Tavron::Board {

namespace {

// One chevron's shape for a mark of half-length 1: arms as thick as a third of their
// reach, the two chevrons one behind the other with a gap between.
constexpr float ARM_REACH = 0.42f;   // from the tip back to where an arm ends, along the direction
constexpr float ARM_SPREAD = 0.55f;  // how far each arm reaches to the side
constexpr float ARM_THICKNESS = 0.26f;
constexpr float CHEVRON_GAP = 0.08f;

constexpr float LIGHT_PLATE = 0.55f;  // relative luminance above which a plate counts as light
constexpr float DARKER = 0.74f;
constexpr float LIGHTER = 0.36f;  // towards white

float DistanceToSegment(const eng::Vector2& p, const eng::Vector2& a, const eng::Vector2& b) {
  const eng::Vector2 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  const float t = length2 > 0 ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// A chevron pointing along +x with its tip at x = `tip`, for a mark of half-length `scale`.
std::vector<eng::Vector2> Chevron(float tip, float scale) {
  const float reach = ARM_REACH * scale, spread = ARM_SPREAD * scale, thick = ARM_THICKNESS * scale;
  return {{tip, 0},           {tip - reach, spread},          {tip - reach - thick, spread},
          {tip - thick, 0},   {tip - reach - thick, -spread}, {tip - reach, -spread}};
}

// For a mark of scale 1: the back chevron nests a gap behind the front one's notch, and the
// pair is centred on the spot. Its arms' ends are the farthest from the centre.
constexpr float MARK_LENGTH = ARM_THICKNESS + CHEVRON_GAP + ARM_REACH + ARM_THICKNESS;
constexpr float FRONT_TIP = MARK_LENGTH / 2;
constexpr float BACK_TIP = FRONT_TIP - ARM_THICKNESS - CHEVRON_GAP;

float ScaleFor(float room) { return std::min(PlateDirectionMark::MAX_SCALE, room / std::hypot(FRONT_TIP, ARM_SPREAD)); }

std::vector<eng::Vector2> Placed(std::vector<eng::Vector2> shape, const eng::Vector2& at, const eng::Vector2& along) {
  const eng::Vector2 side(-along.y, along.x);
  for (eng::Vector2& p : shape) p = at + along * p.x + side * p.y;
  if (eng::PolygonTriangulator::SignedArea2(shape) < 0) std::reverse(shape.begin(), shape.end());
  return shape;
}

}  // namespace

bool PlateDirectionMark::Inside(const std::vector<eng::Vector2>& outline, const eng::Vector2& point) {
  bool inside = false;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const eng::Vector2 &a = outline[i], &b = outline[j];
    if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

float PlateDirectionMark::Room(const std::vector<eng::Vector2>& outline, const std::vector<Obstacle>& obstacles,
                               const eng::Vector2& point) {
  float room = std::numeric_limits<float>::max();
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
    room = std::min(room, DistanceToSegment(point, outline[j], outline[i]));
  for (const Obstacle& o : obstacles) room = std::min(room, glm::length(point - o.centre) - o.radius);
  return room;
}

float PlateDirectionMark::Reach(float room) { return ScaleFor(room) * std::hypot(FRONT_TIP, ARM_SPREAD); }

eng::Mesh PlateDirectionMark::Chevrons(const eng::Vector2& at, const eng::Vector2& direction, float room,
                                       const eng::Color& colour) {
  const float scale = ScaleFor(room);
  eng::Mesh mesh =
      eng::MeshBuilder::FlatPolygon(Placed(Chevron(FRONT_TIP * scale, scale), at, direction), 0, 1, colour);
  mesh.Append(eng::MeshBuilder::FlatPolygon(Placed(Chevron(BACK_TIP * scale, scale), at, direction), 0, 1, colour));
  return mesh;
}

eng::Color PlateDirectionMark::ShadeFor(const eng::Color& plate) {
  const float luminance = 0.2126f * plate.r + 0.7152f * plate.g + 0.0722f * plate.b;
  if (luminance > LIGHT_PLATE) return {plate.r * DARKER, plate.g * DARKER, plate.b * DARKER, 1};
  return {plate.r + (1 - plate.r) * LIGHTER, plate.g + (1 - plate.g) * LIGHTER, plate.b + (1 - plate.b) * LIGHTER, 1};
}

int PlateDirectionMark::AddAll(eng::GameObject& root) {
  std::vector<BoardVisual*> plates;
  std::vector<Obstacle> holes;  // in the board's plane, world x-y
  for (BoardVisual* visual : root.GetComponentsInChildren<BoardVisual>(true)) {
    if (visual->kind == VisualKind::Plate) plates.push_back(visual);
    if (visual->kind == VisualKind::PlateHole || visual->kind == VisualKind::BoardHole) {
      const eng::Vector3 at = visual->transform()->position();
      holes.push_back({{at.x, at.y}, visual->radius});
    }
  }
  int added = 0;
  for (BoardVisual* plate : plates) {
    eng::Transform& at = *plate->transform();
    const auto* block = plate->GetComponent<Blocks::Block>();
    if (!block || at.Find(OBJECT_NAME)) continue;
    const eng::Vector3 ahead = block->Direction();
    if (glm::length(eng::Vector2(ahead.x, ahead.y)) < 1e-4f) continue;
    std::vector<eng::Vector2> outline;
    for (const eng::Vector3& p : plate->WorldOutline()) outline.push_back({p.x, p.y});
    // Points under a plate of a higher layer would hide the mark, so they come second.
    // Only plates above whose box meets this plate's can hide any of it.
    eng::Vector2 low = outline.empty() ? eng::Vector2(0) : outline.front(), high = low;
    for (const eng::Vector2& p : outline) low = glm::min(low, p), high = glm::max(high, p);
    std::vector<std::vector<eng::Vector2>> above;
    for (const BoardVisual* other : plates) {
      if (other == plate || other->layer <= plate->layer) continue;
      std::vector<eng::Vector2> over;
      eng::Vector2 otherLow(std::numeric_limits<float>::max()), otherHigh(-std::numeric_limits<float>::max());
      for (const eng::Vector3& p : other->WorldOutline()) {
        over.push_back({p.x, p.y});
        otherLow = glm::min(otherLow, over.back()), otherHigh = glm::max(otherHigh, over.back());
      }
      const bool meets = otherLow.x < high.x && otherHigh.x > low.x && otherLow.y < high.y && otherHigh.y > low.y;
      if (over.size() >= 3 && meets) above.push_back(std::move(over));
    }
    // The centre and eight points round it as far as the mark reaches.
    auto covered = [&](const eng::Vector2& point, float reach) {
      for (int k = -1; k < 8; ++k) {
        const float angle = float(k) * 0.7853982f;
        const eng::Vector2 probe = k < 0 ? point : point + eng::Vector2(std::cos(angle), std::sin(angle)) * reach;
        for (const auto& over : above)
          if (Inside(over, probe)) return true;
      }
      return false;
    };
    const std::optional<Spot> spot = FindSpot(outline, holes, covered);
    if (!spot) continue;
    const eng::Vector2 along = glm::normalize(eng::Vector2(ahead.x, ahead.y));
    eng::Mesh world = Chevrons(spot->at, along, spot->room, ShadeFor(plate->colour));
    // Into the plate's own space, on its face.
    const float face = -(plate->thickness > 0 ? plate->thickness : BoardDimensions::PLATE_THICKNESS) / 2 - RAISE;
    std::vector<eng::Vector3> vertices = world.vertices();
    for (eng::Vector3& v : vertices) {
      const eng::Vector3 local = at.InverseTransformPoint({v.x, v.y, at.position().z});
      v = {local.x, local.y, 0};
    }
    world.SetVertices(std::move(vertices));
    eng::GameObject* mark = eng::GameObject::Create(OBJECT_NAME, &at);
    mark->transform().setLocalPosition({0, 0, face});
    mark->AddComponent<eng::MeshRenderer>(std::make_shared<const eng::Mesh>(std::move(world)));
    ++added;
  }
  return added;
}

}  // namespace VelkGames::Tavron::Board
