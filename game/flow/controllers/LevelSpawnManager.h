#pragma once
// Copies a level's board template into the level scene and removes the copy again. It keeps
// only the board it created last.
#include "engine/core/GameObject.h"
#include "game/flow/controllers/LevelDataSpawnController.h"

namespace VelkGames::Systems::Levels {

class LevelSpawnManager final : public LevelDataSpawnController {
 public:
  // At the world origin, unrotated and without a parent, so the board joins the active
  // scene: the freshly loaded level scene. A level without a board template gets nothing.
  void Spawn(const Data::LevelData& data) override;
  // Destroys the kept board at once, not at the end of the frame.
  void Despawn() override;

  // The root of the board created last, or none.
  eng::GameObject* LevelHandler() const { return levelHandler.get(); }

 private:
  eng::Ref<eng::GameObject> levelHandler;
};

}  // namespace VelkGames::Systems::Levels
