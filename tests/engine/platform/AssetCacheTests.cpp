#include "engine/platform/AssetCache.h"

#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

struct Texture {
  int width = 0;
};
struct Clip {};

class AssetCacheTest : public ::testing::Test {
 protected:
  void TearDown() override { AssetCache::Clear(); }
};

TEST_F(AssetCacheTest, UnloadUnusedDropsOnlyAssetsNobodyElseHolds) {
  auto held = std::make_shared<Texture>(Texture{64});
  AssetCache::Put("held", held);
  AssetCache::Put("loose", std::make_shared<Texture>());
  AssetCache::Put("clip", std::make_shared<Clip>());
  ASSERT_EQ(AssetCache::Count(), 3u);

  EXPECT_EQ(AssetCache::UnloadUnused(), 2u);
  EXPECT_EQ(AssetCache::Count(), 1u);
  EXPECT_EQ(AssetCache::Get<Texture>("held"), held);

  held.reset();
  EXPECT_EQ(AssetCache::UnloadUnused(), 1u);
  EXPECT_EQ(AssetCache::Count(), 0u);
}

TEST_F(AssetCacheTest, TypedGetRefusesAnAssetOfAnotherType) {
  AssetCache::Put("a", std::make_shared<Texture>(Texture{8}));
  EXPECT_EQ(AssetCache::Get<Texture>("a")->width, 8);
  EXPECT_EQ(AssetCache::Get<Clip>("a"), nullptr);
  EXPECT_NE(AssetCache::Get("a"), nullptr);
  EXPECT_EQ(AssetCache::Get("missing"), nullptr);
}

TEST_F(AssetCacheTest, PutReplacesAndRefusesEmptyAssets) {
  testing::LogRecorder recorder;
  AssetCache::Put("a", std::make_shared<Texture>(Texture{1}));
  AssetCache::Put("a", std::make_shared<Texture>(Texture{2}));
  AssetCache::Put("b", std::shared_ptr<Texture>());
  EXPECT_EQ(AssetCache::Count(), 1u);
  EXPECT_EQ(AssetCache::Get<Texture>("a")->width, 2);
  EXPECT_TRUE(recorder.Has(LogType::Warning, "refusing to keep an empty asset under the key 'b'"));
}

}  // namespace
}  // namespace eng
