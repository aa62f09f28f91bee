#pragma once
// Where the main camera stands to show a whole board: a perspective camera at negative z
// looking along +z, far enough back that the board fits the screen with a margin all round,
// in any window shape, inside the band the interface leaves free (margins along the top and
// the bottom, as shares of the screen's height); the board's centre sits in that band's.
#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "game/puzzle/levelfile/LevelFile.h"

namespace VelkGames::Tavron::Board {

// Shares of the screen's height the interface keeps along the top and the bottom.
struct BoardMargins {
  float top = 0;
  float bottom = 0;
};

class BoardCamera {
 public:
  static constexpr float PORTRAIT_ASPECT = 9.0f / 16.0f;
  static constexpr float FIELD_OF_VIEW = 60.0f;  // vertical, degrees
  // Board units kept clear around the board: its frame (BoardShapeMeshes) and a little air.
  static constexpr float MARGIN = 0.8f;

  // Board-sized rectangle centred on `centre`; `aspect` is the screen's width over height.
  static eng::Vector3 Position(const Levels::BoardSize& board, float aspect, float fieldOfView = FIELD_OF_VIEW,
                               eng::Vector2 centre = {0, 0}, BoardMargins margins = {});

  // Makes `camera` a perspective camera framing the board, for the screen it draws to.
  static void Frame(eng::Camera& camera, const Levels::BoardSize& board, BoardMargins margins = {});
  // The same for a built board, sized from its root's board visual; false when it has none.
  static bool Frame(eng::Camera& camera, const eng::GameObject& boardRoot, BoardMargins margins = {});
};

}  // namespace VelkGames::Tavron::Board
