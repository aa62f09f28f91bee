#include "game/puzzle/visuals/BoardDresser.h"

#include "engine/graphics/MeshRenderer.h"
#include "game/puzzle/board/BoardPalette.h"
#include "game/puzzle/board/BoardVisual.h"
#include "game/puzzle/visuals/BoardShapeMeshes.h"
#include "game/puzzle/board/BoardDimensions.h"
#include "game/puzzle/visuals/IceBreakFade.h"
#include "game/puzzle/visuals/LiftCue.h"
#include "game/puzzle/visuals/PatternChoice.h"
#include "game/puzzle/visuals/PatternSwitch.h"
#include "game/puzzle/visuals/PlateDirectionMark.h"
#include "game/puzzle/visuals/ScrewSeat.h"

namespace VelkGames::Tavron::Board {

namespace {

void Configure(eng::MeshRenderer& renderer, const BoardVisual& visual) {
  const std::shared_ptr<const eng::Mesh>& mesh = renderer.mesh();
  switch (visual.kind) {
    case VisualKind::ScrewHead: {
      // Sorted as if it stood in front of the whole stack: the head sits on its hole's face
      // (see ScrewSeat), and a screw lies over every plate and sheet of ice.
      renderer.setSortingOffset(mesh->BoundsCenter().z + BoardShapeMeshes::SCREW_HEAD_HEIGHT +
                                BoardDimensions::STACK_DEPTH);
      // The screw's own object: the head's parents are the tilt and then the screw.
      const eng::Transform* tilt = renderer.transform()->parent();
      eng::Transform* screw = tilt ? tilt->parent() : nullptr;
      if (screw && !screw->gameObject()->GetComponent<ScrewSeat>()) screw->gameObject()->AddComponent<ScrewSeat>()->Seat();
      break;
    }
    case VisualKind::IceBreak: renderer.gameObject()->AddComponent<IceBreakFade>(); break;
    default: break;
  }
}

// A plate's drop shadow: its outline on the board, offset to the lower right, and farther
// the higher its layer; a child of the plate, so it slides and leaves with it.
void AddShadow(const BoardVisual& plate, BoardMeshCache& cache) {
  eng::Transform& at = *plate.transform();
  const eng::Transform* board = at.parent();
  if (!board) return;
  BoardShape shape = BoardShape::Of(plate);
  shape.shadow = true;
  const float offset = BoardShapeMeshes::SHADOW_OFFSET + BoardShapeMeshes::SHADOW_OFFSET_PER_LAYER * float(plate.layer);
  const eng::Vector3 onBoard = at.InverseTransformPoint(board->TransformPoint({0, 0, BoardShapeMeshes::SHADOW_Z}));
  eng::GameObject* shadow = eng::GameObject::Create("Shadow", &at);
  shadow->transform().setLocalPosition({offset, -offset, onBoard.z});
  shadow->AddComponent<eng::MeshRenderer>(cache.MeshFor(shape));
}

// Screws of the board's own steel carry no mark; only coloured ones do.
bool Coloured(const BoardVisual& visual) {
  return visual.kind == VisualKind::Plate || (visual.kind == VisualKind::ScrewHead && visual.colour != BoardPalette::SCREW);
}

// The board's colours, plates first, in the board's order.
PatternChoice ChoosePatterns(const std::vector<BoardVisual*>& visuals) {
  std::vector<eng::Color> colours;
  for (VisualKind kind : {VisualKind::Plate, VisualKind::ScrewHead})
    for (const BoardVisual* visual : visuals)
      if (visual->kind == kind && Coloured(*visual)) colours.push_back(visual->colour);
  return PatternChoice(colours);
}

// The pattern of a plate, on its face, or the mark of a screw, on its head: a child of the
// piece, so it moves and leaves with it. It sorts just behind the holes' rings on the same
// face, so a hole and its screw always show over the pattern.
void AddPattern(const BoardVisual& piece, PlatePattern pattern, BoardMeshCache& cache, PatternSwitch& patterns,
                const eng::MeshRenderer& pieceRenderer) {
  if (pattern == PlatePattern::None) return;
  BoardShape shape = BoardShape::Of(piece);
  shape.pattern = pattern;
  const bool plate = piece.kind == VisualKind::Plate;
  // The plate's direction mark keeps a patch of the face to itself.
  if (eng::Transform* mark = plate ? piece.transform()->Find(PlateDirectionMark::OBJECT_NAME) : nullptr)
    if (const auto* drawn = mark->gameObject()->GetComponent<eng::MeshRenderer>(); drawn && drawn->mesh()) {
      const eng::Mesh& chevrons = *drawn->mesh();
      for (uint32_t index : chevrons.triangles()) shape.keepClear.emplace_back(chevrons.vertices()[index]);
    }
  if (!plate) {
    // The cap's two colours are baked in: the screw's own, and its mark's.
    shape = BoardShape();
    shape.kind = VisualKind::ScrewHead;
    shape.pattern = pattern;
    shape.inside = piece.colour;
    shape.rim = BoardShapeMeshes::MarkColour(piece.colour);
  }
  std::shared_ptr<const eng::Mesh> mesh = cache.MeshFor(shape);
  if (!mesh || mesh->empty()) return;
  const float thickness = piece.thickness > 0 ? piece.thickness : BoardShapeMeshes::FALLBACK_THICKNESS;
  eng::GameObject* object = eng::GameObject::Create("Pattern", piece.transform());
  object->transform().setLocalPosition({0, 0, plate ? -thickness / 2 : -BoardShapeMeshes::SCREW_HEAD_HEIGHT});
  auto* renderer = object->AddComponent<eng::MeshRenderer>(std::move(mesh), plate ? BoardShapeMeshes::MarkColour(piece.colour) : eng::Color::White());
  renderer->setSortingOffset(plate ? -BoardShapeMeshes::PATTERN_SORT_STEP
                                   : pieceRenderer.sortingOffset() + BoardShapeMeshes::PATTERN_SORT_STEP);
  patterns.Add(renderer);
}

}  // namespace

int BoardDresser::Dress(eng::GameObject& root, BoardMeshCache& cache) {
  const std::vector<BoardVisual*> visuals = root.GetComponentsInChildren<BoardVisual>(true);
  const PatternChoice choice = ChoosePatterns(visuals);
  auto* patterns = root.GetComponent<PatternSwitch>();
  if (!patterns) patterns = root.AddComponent<PatternSwitch>();
  // Direction marks first: the patterns leave room for them.
  PlateDirectionMark::AddAll(root);
  if (!root.GetComponent<LiftCue>()) root.AddComponent<LiftCue>();
  int added = 0;
  for (BoardVisual* visual : visuals) {
    eng::GameObject& object = *visual->gameObject();
    if (object.GetComponent<eng::MeshRenderer>()) continue;
    const eng::Color tint = BoardShapeMeshes::TakesTint(visual->kind) ? visual->colour : eng::Color::White();
    auto* renderer = object.AddComponent<eng::MeshRenderer>(cache.MeshFor(BoardShape::Of(*visual)), tint);
    Configure(*renderer, *visual);
    if (visual->kind == VisualKind::Plate) AddShadow(*visual, cache);
    if (Coloured(*visual)) AddPattern(*visual, choice.For(visual->colour), cache, *patterns, *renderer);
    ++added;
  }
  return added;
}


}  // namespace VelkGames::Tavron::Board
