#include "game/flow/catalogue/TavronGame.h"

#include "engine/input/TouchLayer.h"
#include "engine/physics/PhysicsModule.h"

namespace VelkGames::Tavron {

void StartTavron(eng::Engine& engine, Scenes::GameSceneSettings settings) {
  eng::PhysicsModule::Install(engine);
  eng::TouchLayer::Install(engine);
  Scenes::RegisterGameScenes(engine.Scenes(), std::move(settings));
  engine.Scenes().LoadScene(Scenes::START_SCENE);
}

}  // namespace VelkGames::Tavron
