#include "game/flow/catalogue/TavronSceneSettings.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "game/economy/reward/LevelCoinReward.h"
#include "game/flow/catalogue/BoardCameraFramer.h"
#include "game/flow/catalogue/LevelCatalogue.h"
#include "game/puzzle/input/InputHandler.h"

namespace VelkGames::Tavron::Scenes {

GameSceneSettings TavronSceneSettings(const std::filesystem::path& levelsFolder) {
  GameSceneSettings settings;
  // The game shows warnings and errors (a damaged save, a level that cannot be read): with
  // the log filter at exceptions only, such faults would pass without a word.
  settings.appSettings = Systems::App::AppSettings(Systems::App::AppQuality::High, Systems::Save::SaveFormat::JSON,
                                                   eng::LogType::Warning);
  settings.catalogue = [levelsFolder](std::string& problem) {
    // The boards come by key through the game's content loader when its catalogue lists them.
    eng::ContentLoader& content = eng::ContentLoader::Main();
    Levels::LevelCatalogue::Result read =
        Levels::LevelCatalogue::Load(levelsFolder, content.catalogue().entries().empty() ? nullptr : &content);
    if (!read.levels && !read.problems.empty()) problem = read.problems.front();
    return read.levels;
  };
  settings.addLevelSpawners = [](eng::Transform& levelSystem) {
    eng::GameObject::Create("BoardCameraFramer", &levelSystem)->AddComponent<Levels::BoardCameraFramer>();
    eng::GameObject::Create("LevelCoinReward", &levelSystem)->AddComponent<Rewards::LevelCoinReward>();
  };
  settings.fillLevelScene = [] { eng::GameObject::Create("InputHandler")->AddComponent<Inputts::InputHandler>(); };
  return settings;
}

}  // namespace VelkGames::Tavron::Scenes
