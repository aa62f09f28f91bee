#pragma once
// How each kind of board piece is drawn, as a mesh in its object's local space. The board
// lies in the x-y plane and the player looks along +z, so "out of the board" is -z.
//
//   board            a rounded panel a little wider than the board's outline, its front face
//                    on the object's plane, reaching back: a frame round a darker surface
//   plate shadow     the plate's outline, flat and dark with a softer edge, on the board
//   plate, ice       the rounded outline stood up to its thickness around the object's plane
//   hole             a dark disc edged with a rim, flat on the object's plane
//   unavailable sign a small flat no-entry mark, its colours baked
//   screw head       a slotted, domed head with a short shaft below it, into the board
//   ice break        the broken piece's outline, flat
//   pattern          a plate's colour-blind pattern, flat on the plate's face; on a screw
//                    head, the same pattern small within the head's disc
//   lift ring        the flat ring round the head of the lifted screw (not a board piece:
//                    the lifted screw's cue draws it)
//
// Pieces that take their colour from the renderer's tint come out white; holes have their
// two colours baked in.
#include "engine/graphics/Mesh.h"
#include "game/puzzle/visuals/BoardShape.h"

namespace VelkGames::Tavron::Board {

class BoardShapeMeshes {
 public:
  static constexpr float BOARD_DEPTH = 0.3f;
  // The panel reaches this far beyond the board's outline, so plates along an edge lie on it.
  static constexpr float BOARD_PADDING = 0.3f;
  static constexpr float BOARD_CORNER_RADIUS = 0.45f;
  static constexpr float FRAME_WIDTH = 0.22f;  // the frame round the board's surface
  // A plate's shadow falls this far to the lower right on the board, and farther for each
  // layer the plate stands above it.
  static constexpr float SHADOW_OFFSET = 0.07f;
  static constexpr float SHADOW_OFFSET_PER_LAYER = 0.035f;
  static constexpr float SHADOW_Z = 0.004f;  // in front of the board, behind its holes
  static constexpr float HOLE_RIM_SHARE = 0.2f;  // of the radius
  static constexpr float SHAFT_RADIUS = 0.09f;
  static constexpr float SHAFT_LENGTH = 0.35f;
  static constexpr float SCREW_HEAD_HEIGHT = 0.1f;
  static constexpr float ICE_CORNER_RADIUS = 0.05f;
  // A plate's pattern: marks on a lattice of this step, kept clear of the bevel.
  static constexpr float PATTERN_CELL = 0.5f;
  static constexpr float PATTERN_MARGIN = 0.1f;
  // The gap a pattern leaves round its plate's direction mark.
  static constexpr float PATTERN_CLEARANCE = 0.05f;
  // A screw's mark: a cap of this radius on its head with one mark of the pattern, drawn
  // for a lattice of this step.
  static constexpr float MARK_RADIUS = 0.2f;
  static constexpr float MARK_CELL = 0.34f;
  // Pattern marks: darker on colours lighter than this (linear luminance), lighter on the rest.
  static constexpr float MARK_LIGHT_LUMINANCE = 0.3f;
  static constexpr float MARK_DARKENING = 0.5f;
  static constexpr float MARK_LIGHTENING = 0.55f;
  static constexpr float PATTERN_SORT_STEP = 0.001f;
  // The ring round a lifted screw's head: from just outside the head to a little beyond its
  // hole's rim, edged inside and out.
  static constexpr float LIFT_RING_INNER = 0.29f;
  static constexpr float LIFT_RING_OUTER = 0.48f;
  static constexpr float LIFT_RING_EDGE = 0.035f;
  // A plate or sheet of ice whose file gave it no thickness still needs some to be drawn.
  static constexpr float FALLBACK_THICKNESS = 0.08f;

  // Empty (with the builder's logged error) when the shape cannot be built, say an outline
  // with too few points.
  static eng::Mesh Build(const BoardShape& shape);
  // The colour of pattern marks on a piece of `piece`'s colour. Marks stand out by lightness,
  // which every player sees: a dark shade of a light colour, a light shade of a dark one.
  static eng::Color MarkColour(const eng::Color& piece);
  // The ring round a lifted screw, facing the viewer, its colours baked.
  static eng::Mesh LiftRing();
  // Whether a renderer tints the mesh with the piece's colour (false: the colours are baked).
  static bool TakesTint(VisualKind kind);

 private:
  static eng::Mesh Board(const BoardShape& shape);
  static eng::Mesh Slab(const BoardShape& shape, float cornerRadius, float bevel);
  static eng::Mesh Hole(const BoardShape& shape);
  static eng::Mesh Screw(const BoardShape& shape);
  static eng::Mesh Sign(const BoardShape& shape);
  static eng::Mesh Ice(const BoardShape& shape);
  static eng::Mesh Shadow(const BoardShape& shape);
  static eng::Mesh Pattern(const BoardShape& shape);
};

}  // namespace VelkGames::Tavron::Board
