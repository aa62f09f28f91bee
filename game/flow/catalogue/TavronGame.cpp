#include "game/flow/catalogue/TavronGame.h"

#include "engine/content/ContentLoader.h"
#include "engine/input/TouchLayer.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/Application.h"

namespace VelkGames::Tavron {

void StartTavron(eng::Engine& engine, Scenes::GameSceneSettings settings) {
  // The content the program found: its catalogue names the assets loaded by key. Without
  // one (tests, tools) the built-in pictures and the synthesised sounds serve.
  eng::ContentLoader::Install(engine);
  if (const std::filesystem::path& content = eng::Application::contentPath(); !content.empty())
    eng::ContentLoader::Main().Open(content);
  eng::PhysicsModule::Install(engine);
  eng::TouchLayer::Install(engine);
  Scenes::RegisterGameScenes(engine.Scenes(), std::move(settings));
  engine.Scenes().LoadScene(Scenes::START_SCENE);
}

}  // namespace VelkGames::Tavron
