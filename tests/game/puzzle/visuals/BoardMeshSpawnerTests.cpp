// The whole game with board meshes added to its scene settings: every board a level load
// builds is dressed, and a board loaded again reuses the meshes of the one before.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "game/flow/catalogue/TavronGame.h"
#include "game/flow/catalogue/TavronSceneSettings.h"
#include "game/flow/levels/LevelSystem.h"
#include "game/framework/Velk.h"
#include "game/puzzle/LevelHandler.h"
#include "game/puzzle/visuals/BoardMeshSettings.h"
#include "game/puzzle/visuals/BoardMeshSpawner.h"
#include "tests/game/puzzle/visuals/VisualsTestSupport.h"

namespace visuals_test {
namespace {

namespace fs = std::filesystem;

// A temporary folder that lasts as long as this object, so each test starts without files left by
// another. mkdtemp rewrites the X characters of `pattern` in place, which is why the path is taken
// from the buffer after the call.
class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "tavron-visuals-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  // The error_code overload reports a failure instead of throwing, since an exception leaving a
  // destructor would end the program.
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

class BoardMeshSpawnerTest : public ::testing::Test {
 protected:
  BoardMeshSpawnerTest() {
    eng::Application::SetPersistentDataPath(data.path());
    eng::PlayerPrefs::ResetForTests();
    eng::Screen::SetSize(540, 960);
    // The first run plays catalogue index 1.
    for (const char* name : {"level-00.json", "level-01.json"}) std::ofstream(content.path() / name) << kEveryPieceBoard;
    std::ofstream(content.path() / "catalogue.json") << R"({ "levels": ["level-00.json", "level-01.json"] })";
  }

  static eng::GameObject* BoardRoot() {
    auto* handler = eng::FindObjectOfType<VelkGames::Tavron::LevelHandler>();
    return handler ? handler->gameObject() : nullptr;
  }
  // A root without a single BoardVisual gives true as well; the check that some meshes were built
  // covers that case.
  static bool EveryPieceHasARenderer(const eng::GameObject& root) {
    for (const BoardVisual* visual : root.GetComponentsInChildren<BoardVisual>(true))
      if (!RendererOf(*visual)) return false;
    return true;
  }

  // Members are destroyed in reverse order: the engine goes before the backend it refers to, and
  // both go before the folders they read from and save to.
  Folder data, content;
  eng::HeadlessBackend backend{1.0 / 60.0};
  eng::Engine engine{backend};
};

TEST_F(BoardMeshSpawnerTest, EveryBoardTheGameLoadsIsDressedAndABoardLoadedAgainReusesItsMeshes) {
  VelkGames::Tavron::StartTavron(
      engine, Board::WithBoardMeshes(VelkGames::Tavron::Scenes::TavronSceneSettings(content.path())));
  ASSERT_TRUE(engine.RunUntil([] { return BoardRoot() != nullptr; }, 300)) << "no level was loaded";
  // The Ref turns false once its board is destroyed. The second wait needs that: BoardRoot() alone
  // would find the old board and end the wait at once, before anything was reloaded.
  eng::Ref<eng::GameObject> first(BoardRoot());
  EXPECT_TRUE(EveryPieceHasARenderer(*first));
  auto* spawner = eng::FindObjectOfType<Board::BoardMeshSpawner>();
  ASSERT_NE(spawner, nullptr);
  const std::size_t built = spawner->cache().built();
  EXPECT_GT(built, 0u);

  // The retry button's load: the same level again, on a fresh board.
  VelkGames::Systems::Velk::FindRegistered<VelkGames::Systems::Levels::LevelSystem>()->ConfigureAndLoadLevel();
  ASSERT_TRUE(engine.RunUntil([&] { return !first && BoardRoot() != nullptr; }, 300)) << "the level was not reloaded";
  EXPECT_TRUE(EveryPieceHasARenderer(*BoardRoot()));
  // An unchanged count means the second board took every mesh from the cache. The renderer check
  // above shows that it was dressed at all.
  EXPECT_EQ(spawner->cache().built(), built);
}

}  // namespace
}  // namespace visuals_test
