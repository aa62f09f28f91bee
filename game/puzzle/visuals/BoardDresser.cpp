#include "game/puzzle/visuals/BoardDresser.h"

#include "engine/graphics/MeshRenderer.h"
#include "game/puzzle/board/BoardVisual.h"
#include "game/puzzle/visuals/BoardShapeMeshes.h"
#include "game/puzzle/board/BoardDimensions.h"
#include "game/puzzle/visuals/IceBreakFade.h"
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

}  // namespace

int BoardDresser::Dress(eng::GameObject& root, BoardMeshCache& cache) {
  int added = 0;
  for (BoardVisual* visual : root.GetComponentsInChildren<BoardVisual>(true)) {
    eng::GameObject& object = *visual->gameObject();
    if (object.GetComponent<eng::MeshRenderer>()) continue;
    const eng::Color tint = BoardShapeMeshes::TakesTint(visual->kind) ? visual->colour : eng::Color::White();
    auto* renderer = object.AddComponent<eng::MeshRenderer>(cache.MeshFor(BoardShape::Of(*visual)), tint);
    Configure(*renderer, *visual);
    if (visual->kind == VisualKind::Plate) AddShadow(*visual, cache);
    ++added;
  }
  PlateDirectionMark::AddAll(root);
  return added;
}


}  // namespace VelkGames::Tavron::Board
