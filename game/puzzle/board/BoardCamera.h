#pragma once
// Where the main camera stands to show a whole board: a perspective camera at negative z
// looking along +z at the board's centre, far enough back that the board fits a portrait
// 9:16 screen (or a narrower one) with a margin all round.
#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "game/puzzle/levelfile/LevelFile.h"

namespace VelkGames::Tavron::Board {

class BoardCamera {
 public:
  static constexpr float PORTRAIT_ASPECT = 9.0f / 16.0f;
  static constexpr float FIELD_OF_VIEW = 60.0f;  // vertical, degrees
  static constexpr float MARGIN = 0.5f;          // board units kept clear around the board

  // Board-sized rectangle centred on `centre`; `aspect` is the screen's width over height.
  static eng::Vector3 Position(const Levels::BoardSize& board, float aspect, float fieldOfView = FIELD_OF_VIEW,
                               eng::Vector2 centre = {0, 0});

  // Makes `camera` a perspective camera framing the board, for the screen it draws to.
  static void Frame(eng::Camera& camera, const Levels::BoardSize& board);
  // The same for a built board, sized from its root's board visual; false when it has none.
  static bool Frame(eng::Camera& camera, const eng::GameObject& boardRoot);
};

}  // namespace VelkGames::Tavron::Board
