/*
 * Places a perspective camera so that a whole board fits the part of the screen left free. Both
 * Frame overloads set the lens and leave the place to Position, one with a given board size and
 * the other with the size and centre measured from a built board's outline.
 */
#include "game/puzzle/board/BoardCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "game/puzzle/board/BoardVisual.h"

namespace VelkGames::Tavron::Board {

eng::Vector3 BoardCamera::Position(const Levels::BoardSize& board, float aspect, float fieldOfView,
                                   eng::Vector2 centre, BoardMargins margins) {
  const float usedAspect = std::clamp(aspect > 0 ? aspect : PORTRAIT_ASPECT, 0.01f, 100.0f);
  // Together the margins take at most 0.9, so the free share stays at about a tenth or more and
  // the division below can't blow up.
  const float top = std::clamp(margins.top, 0.0f, 0.9f), bottom = std::clamp(margins.bottom, 0.0f, 0.9f - top);
  const float freeShare = 1 - top - bottom;
  const float halfHeight = board.height / 2 + MARGIN;
  const float halfWidth = board.width / 2 + MARGIN;
  // Half the view's height at the board: the board's height fits the free band, its width
  // the whole width.
  const float halfView = std::max(halfHeight / freeShare, halfWidth / usedAspect);
  const float distance = halfView / std::tan(fieldOfView * eng::Mathf::Deg2Rad / 2);
  // Looking a little below or above the board's centre puts it in the middle of the band.
  return {centre.x, centre.y - (bottom - top) * halfView, -distance};
}

void BoardCamera::Frame(eng::Camera& camera, const Levels::BoardSize& board, BoardMargins margins) {
  camera.setOrthographic(false);
  camera.setFieldOfView(FIELD_OF_VIEW);
  camera.transform()->SetPositionAndRotation(Position(board, camera.aspect(), FIELD_OF_VIEW, {0, 0}, margins),
                                             eng::QuaternionIdentity());
}

bool BoardCamera::Frame(eng::Camera& camera, const eng::GameObject& boardRoot, BoardMargins margins) {
  const auto* visual = boardRoot.GetComponentInChildren<BoardVisual>(true);
  // Only the first visual found is looked at; the builder makes the board's before any plate's.
  if (!visual || visual->kind != VisualKind::Board || visual->outline.empty()) return false;
  eng::Vector2 low = visual->outline.front(), high = low;
  for (const eng::Vector2& p : visual->outline) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  const eng::Vector3 centre = visual->transform()->TransformPoint({(low + high) / 2.0f, 0});
  camera.setOrthographic(false);
  camera.setFieldOfView(FIELD_OF_VIEW);
  const eng::Vector3 at = Position({high.x - low.x, high.y - low.y}, camera.aspect(), FIELD_OF_VIEW, centre, margins);
  camera.transform()->SetPositionAndRotation(at, eng::QuaternionIdentity());
  return true;
}

}  // namespace VelkGames::Tavron::Board
