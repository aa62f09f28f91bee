#include "game/puzzle/board/BoardCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "game/puzzle/board/BoardVisual.h"

namespace VelkGames::Tavron::Board {

eng::Vector3 BoardCamera::Position(const Levels::BoardSize& board, float aspect, float fieldOfView,
                                   eng::Vector2 centre) {
  // A screen wider than portrait shows more at the sides; one narrower must fit the width.
  const float usedAspect = std::clamp(aspect > 0 ? aspect : PORTRAIT_ASPECT, 0.01f, PORTRAIT_ASPECT);
  const float halfHeight = board.height / 2 + MARGIN;
  const float halfWidth = board.width / 2 + MARGIN;
  const float halfView = std::max(halfHeight, halfWidth / usedAspect);
  const float distance = halfView / std::tan(fieldOfView * eng::Mathf::Deg2Rad / 2);
  return {centre.x, centre.y, -distance};
}

void BoardCamera::Frame(eng::Camera& camera, const Levels::BoardSize& board) {
  camera.setOrthographic(false);
  camera.setFieldOfView(FIELD_OF_VIEW);
  camera.transform()->SetPositionAndRotation(Position(board, camera.aspect(), FIELD_OF_VIEW),
                                             eng::QuaternionIdentity());
}

bool BoardCamera::Frame(eng::Camera& camera, const eng::GameObject& boardRoot) {
  const auto* visual = boardRoot.GetComponentInChildren<BoardVisual>(true);
  if (!visual || visual->kind != VisualKind::Board || visual->outline.empty()) return false;
  eng::Vector2 low = visual->outline.front(), high = low;
  for (const eng::Vector2& p : visual->outline) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  const eng::Vector3 centre = visual->transform()->TransformPoint({(low + high) / 2.0f, 0});
  camera.setOrthographic(false);
  camera.setFieldOfView(FIELD_OF_VIEW);
  const eng::Vector3 at = Position({high.x - low.x, high.y - low.y}, camera.aspect(), FIELD_OF_VIEW, centre);
  camera.transform()->SetPositionAndRotation(at, eng::QuaternionIdentity());
  return true;
}

}  // namespace VelkGames::Tavron::Board
