/*
 * Picks the demo or the game from the boot options. The demo ignores the content folder and the
 * drawing switch; the game's scene settings are built from the folder, given board meshes if
 * asked, then moved into the start call.
 */
#include "apps/tavron/GameBoot.h"

#include "apps/tavron/DemoScene.h"
#include "game/flow/catalogue/TavronGame.h"
#include "game/flow/catalogue/TavronSceneSettings.h"
#include "game/puzzle/visuals/BoardMeshSettings.h"

namespace tavron {

void BootGame(eng::Engine& engine, const BootOptions& options) {
  if (options.demo) {
    DemoScene::Load(engine);
    return;
  }
  auto settings = VelkGames::Tavron::Scenes::TavronSceneSettings(options.contentDir);
  if (options.drawBoards) settings = VelkGames::Tavron::Board::WithBoardMeshes(std::move(settings));
  VelkGames::Tavron::StartTavron(engine, std::move(settings));
}

}  // namespace tavron
