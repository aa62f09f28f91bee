#include "game/puzzle/visuals/BoardDresser.h"

#include "engine/graphics/MeshRenderer.h"
#include "game/puzzle/board/BoardVisual.h"
#include "game/puzzle/visuals/BoardShapeMeshes.h"
#include "game/puzzle/visuals/IceBreakFade.h"

namespace VelkGames::Tavron::Board {

namespace {

void Configure(eng::MeshRenderer& renderer, const BoardVisual& visual) {
  const std::shared_ptr<const eng::Mesh>& mesh = renderer.mesh();
  switch (visual.kind) {
    case VisualKind::ScrewHead:
      // Sorted by the top of its head, not by the middle of head and shaft: a screw lies
      // over everything it pins, and over the sign of its own hole.
      renderer.setSortingOffset(mesh->BoundsCenter().z + BoardShapeMeshes::SCREW_HEAD_HEIGHT);
      break;
    case VisualKind::IceBreak: renderer.gameObject()->AddComponent<IceBreakFade>(); break;
    default: break;
  }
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
    ++added;
  }
  return added;
}

}  // namespace VelkGames::Tavron::Board
