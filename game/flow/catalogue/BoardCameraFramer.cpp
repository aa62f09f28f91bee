/*
 * Keeps the camera fitted to the current board: Spawn picks up the board and frames it, and
 * LateUpdate frames again when the screen size or margins differ from those stored by the last
 * framing.
 */
#include "game/flow/catalogue/BoardCameraFramer.h"

#include "engine/core/Find.h"
#include "engine/platform/Screen.h"
#include "game/feedback/CameraSystem.h"
#include "game/flow/controllers/LevelSpawnManager.h"
#include "game/framework/Velk.h"
#include "game/puzzle/board/BoardCamera.h"

namespace VelkGames::Tavron::Levels {

void BoardCameraFramer::Spawn(const Systems::Levels::Data::LevelData& /*data*/) {
  auto* spawner = eng::FindObjectOfType<Systems::Levels::LevelSpawnManager>();
  board_ = spawner ? spawner->LevelHandler() : nullptr;
  // Called directly because a new board on an unchanged screen would not get past the comparison
  // in LateUpdate.
  Frame();
}

void BoardCameraFramer::LateUpdate() {
  // Only when something changed: the camera is left alone otherwise (a shake moves it).
  if (!board_) return;
  if (eng::Screen::width() == width_ && eng::Screen::height() == height_ &&
      eng::ReservedArea::ScreenMargins() == margins_)
    return;
  Frame();
}

void BoardCameraFramer::Frame() {
  eng::GameObject* board = board_.get();
  eng::Camera* camera = Systems::Velk::GetSystem<Systems::Cameras::CameraSystem>()->MainCamera();
  if (!board || !camera) return;
  // Stored only once a board and a camera exist, so a failed attempt does not count as a framing.
  width_ = eng::Screen::width();
  height_ = eng::Screen::height();
  margins_ = eng::ReservedArea::ScreenMargins();
  Board::BoardCamera::Frame(*camera, *board, {margins_.top, margins_.bottom});
}

}  // namespace VelkGames::Tavron::Levels
