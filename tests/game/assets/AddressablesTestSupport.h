#pragma once
// The addressables tests' world: the game's first services on a headless engine, a content
// folder of the engine tests' kinds plus three scenes of the build named by key, and frames
// run until a condition holds.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/content/ContentLoader.h"
#include "engine/core/Scene.h"
#include "game/assets/AddressablesSystem.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/game/save/SpineTestSupport.h"

namespace addressables_test {

using VelkGames::Systems::AddressableSystem::AddressablesSystem;
using VelkGames::Systems::AddressableSystem::SceneMode;
using SceneManager = AddressablesSystem::AddressablesSceneManager;
using AssetManager = AddressablesSystem::AddressablesAssetManager;

inline const char* SCENE_CATALOGUE = R"({ "assets": [
  { "key": "scene/A", "type": "scene", "scene": "Scenes/A" },
  { "key": "scene/B", "type": "scene", "scene": "Scenes/B" },
  { "key": "scene/C", "type": "scene", "scene": "Scenes/C" },
  { "key": "scene/unbuilt", "type": "scene", "scene": "Scenes/Nowhere" },
  { "key": "pictures/checker", "type": "texture", "file": "pictures/checker.png", "labels": ["pictures"] },
  { "key": "pictures/photo", "type": "texture", "file": "pictures/photo.jpg", "labels": ["pictures"] },
  { "key": "sounds/tone", "type": "audio", "file": "sounds/tone.wav", "labels": ["sounds"] },
  { "key": "icons", "type": "atlas", "file": "pictures/icons.atlas.json" },
  { "key": "materials/board", "type": "material", "file": "materials/board.json" },
  { "key": "templates/marker", "type": "template", "template": "Marker" }
] })";

class AddressablesTest : public spine_test::SpineTest {
 protected:
  void SetUp() override {
    content_fixture::WriteContent(root());
    content_fixture::WriteText(root() / "content.json", SCENE_CATALOGUE);
    ASSERT_EQ(eng::ContentLoader::Main().Open(root()), "");
    for (const char* path : {"Scenes/A", "Scenes/B", "Scenes/C"}) engine.Scenes().AddToBuild(path, [](eng::Scene&) {});
    StartServices();
    system = spine_test::Velk::GetSystem<AddressablesSystem>();
    ASSERT_NE(system, nullptr);
    // The services outlive scene changes, as the game's do: a single-mode load replaces
    // every loaded scene.
    eng::Scene* boot = engine.Scenes().GetSceneByPath("Scenes/Boot.scene");
    ASSERT_NE(boot, nullptr);
    for (eng::GameObject* root : boot->GetRootGameObjects()) engine.Scenes().MoveToPersistent(root);
  }
  std::filesystem::path root() const { return folder.path() / "content"; }
  eng::ContentLoader& loader() { return eng::ContentLoader::Main(); }
  // Frames until `done`; while the loader's worker has work, each frame gives it a moment.
  bool RunUntil(const std::function<bool()>& done, int frames = 2000) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      engine.Frame();
      if (loader().OperationsInFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  std::vector<std::string> RecordedKeys() const {
    std::vector<std::string> keys;
    for (const auto& scene : SceneManager::LoadedScenes()) keys.push_back(scene.key);
    return keys;
  }

  AddressablesSystem* system = nullptr;
};

}  // namespace addressables_test
