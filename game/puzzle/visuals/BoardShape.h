#pragma once
// What decides a board piece's mesh, and nothing else: its kind, its outline or radius, its
// thickness, and for a hole the colour of its rim. Pieces of equal shape share one mesh; the
// renderer's tint gives each its own colour.
#include <vector>

#include "engine/base/Math.h"
#include "game/puzzle/board/BoardVisual.h"
#include "game/puzzle/board/PlatePattern.h"

namespace VelkGames::Tavron::Board {

struct BoardShape {
  static constexpr int SLOT_ANGLES = 6;

  VisualKind kind = VisualKind::Plate;
  std::vector<eng::Vector2> outline;
  float radius = 0;
  float cornerRadius = 0;
  float thickness = 0;
  // A screw's slot, in degrees: screws turned every which way look driven in by hand.
  float slotAngle = 0;
  // The plate's drop shadow on the board rather than the plate itself.
  bool shadow = false;
  // The colour-blind pattern on a plate's face, or the small mark on a screw's head,
  // rather than the piece itself.
  PlatePattern pattern = PlatePattern::None;
  // The triangles of the plate's direction mark, which its pattern keeps clear of.
  std::vector<eng::Vector2> keepClear;
  // Baked into a hole's mesh: its dark inside (the visual's colour) and the rim around it.
  eng::Color inside = eng::Color::White();
  eng::Color rim = eng::Color::White();

  // The shape of `visual`. A hole in a plate takes its rim from the plate it lies in; a
  // screw's slot angle comes from where it stands, in one of SLOT_ANGLES steps.
  static BoardShape Of(const BoardVisual& visual);

  // Every number that decides the mesh; equal keys, equal meshes.
  std::vector<float> Key() const;
};

}  // namespace VelkGames::Tavron::Board
