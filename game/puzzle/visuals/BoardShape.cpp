#include "game/puzzle/visuals/BoardShape.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace VelkGames::Tavron::Board {

namespace {

constexpr float PLATE_RIM_DARKENING = 0.35f;
constexpr float BOARD_RIM_LIGHTENING = 0.12f;

eng::Color Mix(const eng::Color& from, const eng::Color& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t, from.a};
}

// The plate a hole's ring belongs to: the nearest plate visual above it.
const BoardVisual* OwningPlate(const BoardVisual& ring) {
  for (const eng::Transform* at = ring.transform()->parent(); at; at = at->parent())
    for (const auto* visual : at->gameObject()->GetComponents<BoardVisual>())
      if (visual->kind == VisualKind::Plate) return visual;
  return nullptr;
}

// Varies with the screw's place on the board, the same every time the board is built.
float SlotAngleAt(const eng::Vector3& position) {
  const float step = 180.0f / BoardShape::SLOT_ANGLES;
  const float spread = std::fabs(position.x * 40 + position.y * 25);
  return step * static_cast<float>(static_cast<int>(spread / step) % BoardShape::SLOT_ANGLES);
}

bool IsHole(VisualKind kind) { return kind == VisualKind::PlateHole || kind == VisualKind::BoardHole; }

}  // namespace

BoardShape BoardShape::Of(const BoardVisual& visual) {
  BoardShape shape;
  shape.kind = visual.kind;
  shape.outline = visual.outline;
  shape.radius = visual.radius;
  shape.cornerRadius = visual.cornerRadius;
  shape.thickness = visual.thickness;
  if (visual.kind == VisualKind::ScrewHead) shape.slotAngle = SlotAngleAt(visual.transform()->position());
  if (IsHole(visual.kind)) {
    shape.inside = visual.colour;
    const BoardVisual* plate = visual.kind == VisualKind::PlateHole ? OwningPlate(visual) : nullptr;
    // A plate's hole is edged in a darker shade of the plate; a board hole in a lighter one
    // of its own dark.
    shape.rim = plate ? Mix(plate->colour, eng::Color(0, 0, 0, 1), PLATE_RIM_DARKENING)
                      : Mix(visual.colour, eng::Color(1, 1, 1, 1), BOARD_RIM_LIGHTENING);
    shape.rim.a = 1;
  }
  return shape;
}

std::vector<float> BoardShape::Key() const {
  std::vector<float> numbers{static_cast<float>(kind), shadow ? 1.0f : 0.0f, static_cast<float>(pattern), radius, cornerRadius, thickness, slotAngle, inside.r,
                             inside.g, inside.b, inside.a, rim.r, rim.g, rim.b, rim.a};
  numbers.reserve(numbers.size() + outline.size() * 2 + keepClear.size() * 2 + 1);
  for (const eng::Vector2& p : keepClear) {
    numbers.push_back(p.x);
    numbers.push_back(p.y);
  }
  // Apart from the outline's numbers, so no two shapes share one key.
  numbers.push_back(static_cast<float>(keepClear.size()));
  for (const eng::Vector2& p : outline) {
    numbers.push_back(p.x);
    numbers.push_back(p.y);
  }
  return numbers;
}

}  // namespace VelkGames::Tavron::Board
