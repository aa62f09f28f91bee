#include "apps/tavron/GameBoot.h"

#include "apps/tavron/DemoScene.h"

namespace tavron {

void BootGame(eng::Engine& engine, const BootOptions& /*options*/) {
  // Until the game's own scenes are wired in, the program shows a sample board.
  DemoScene::Load(engine);
}

}  // namespace tavron
