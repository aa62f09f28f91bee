// The content the game ships: every asset its catalogue names loads by key.
#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"

namespace shipped_content_tests {
namespace {

// A scene entry in this catalogue would fail the test, since LoadAsset refuses scenes.
TEST(ShippedContentTests, EveryAssetOfTheCatalogueLoads) {
  eng::ContentLoader loader;
  // The path starts from the source tree, so the result does not depend on the working directory.
  const std::filesystem::path root = std::filesystem::path(TAVRON_SOURCE_DIR) / "content";
  ASSERT_EQ(loader.Open(root), "");
  EXPECT_TRUE(loader.catalogue().problems().empty());
  std::vector<eng::ContentHandle> loads;
  // The loads are all started before the first wait. The void type accepts an asset of whatever
  // kind the entry has.
  for (const eng::ResourceLocation& entry : loader.catalogue().entries())
    loads.push_back(loader.LoadAsset(entry.key, typeid(void)));
  for (const eng::ContentHandle& op : loads) {
    ASSERT_TRUE(loader.WaitForCompletion(op)) << op->DebugName();
    EXPECT_EQ(op->Status(), eng::OperationStatus::Succeeded) << op->Error();
  }
  // Read without a wait, because the handles in the list still hold this key loaded.
  const eng::ContentHandle icons = loader.LoadAsset<eng::SpriteAtlas>("sprites/icons");
  ASSERT_TRUE(icons->Result<eng::SpriteAtlas>());
  for (const char* name : {"coin", "hand", "settings"})
    EXPECT_NE(icons->Result<eng::SpriteAtlas>()->GetSprite(name), nullptr) << name;
}

}  // namespace
}  // namespace shipped_content_tests
