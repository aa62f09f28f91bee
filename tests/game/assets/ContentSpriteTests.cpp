// The interface's icons from the loaded atlas, with the built-in shapes standing in.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/assets/ContentSprite.h"
#include "tests/game/assets/AddressablesTestSupport.h"

namespace content_sprite_tests {
namespace {

using namespace addressables_test;
using VelkGames::Systems::AddressableSystem::ContentSprite;

// The fixture's atlas holds "left" and "right".
struct Icon {
  eng::Image* image = nullptr;
  // Null when the icon was made without a glyph.
  eng::Text* glyph = nullptr;
  ContentSprite* sprite = nullptr;
};

Icon MakeIcon(const std::string& atlas, const std::string& name, bool withGlyph) {
  Icon icon;
  eng::GameObject* object = eng::GameObject::Create("Icon");
  if (withGlyph) {
    // The glyph has to exist before the ContentSprite below, which takes it as an argument.
    icon.glyph = eng::GameObject::Create("Glyph", &object->transform())->AddComponent<eng::Text>();
    icon.glyph->setText("*");
  }
  icon.image = object->AddComponent<eng::Image>();
  // A named shape set beforehand lets the tests see whether it survives the atlas sprite being
  // shown.
  icon.image->setSprite("coin");
  icon.sprite = object->AddComponent<ContentSprite>(atlas, name, icon.glyph);
  return icon;
}

TEST_F(AddressablesTest, AnIconShowsItsAtlasSpriteOnceLoadedAndHidesItsGlyph) {
  const Icon plain = MakeIcon("icons", "left", false);
  const Icon glyphed = MakeIcon("icons", "right", true);
  EXPECT_FALSE(glyphed.image->enabled()) << "the glyph stands in until the picture is there";
  ASSERT_TRUE(RunUntil([&] { return plain.sprite->showing() && glyphed.sprite->showing(); }));
  ASSERT_TRUE(plain.image->spriteAsset());
  EXPECT_EQ(plain.image->spriteAsset()->name, "left");
  EXPECT_EQ(plain.image->sprite(), "coin") << "the named shape is kept for when the sprite goes";
  EXPECT_TRUE(glyphed.image->enabled());
  EXPECT_FALSE(glyphed.glyph->enabled());
  EXPECT_EQ(loader().ReferenceCount("icons"), 2) << "one atlas, held by both";
  // Destroying at once, not at the end of a frame, lets the count be read straight after: each
  // icon gives back its one hold, from 2 to 0.
  eng::DestroyImmediate(plain.image->gameObject());
  eng::DestroyImmediate(glyphed.image->gameObject());
  EXPECT_EQ(loader().ReferenceCount("icons"), 0);
}

TEST_F(AddressablesTest, AMissingAtlasOrSpriteLeavesTheBuiltInPicture) {
  // Two different failures: this atlas loads but has no such sprite, while the next one's key is
  // not in the catalogue at all.
  const Icon noSprite = MakeIcon("icons", "nothing", true);
  const Icon noAtlas = MakeIcon("sprites/none", "coin", false);
  // The icons get frames to ask for their atlases first; before any request the in-flight count
  // could already be 0 and the wait below would end too soon.
  engine.RunFrames(2);
  ASSERT_TRUE(RunUntil([&] { return loader().OperationsInFlight() == 0; }));
  // One more frame lets the icons act on a load that has just finished.
  engine.RunFrames(1);
  EXPECT_FALSE(noSprite.sprite->showing());
  EXPECT_EQ(noSprite.image->spriteAsset(), nullptr);
  EXPECT_TRUE(noSprite.glyph->enabled());
  EXPECT_TRUE(log.Has(eng::LogType::Error, "The atlas 'icons' has no sprite 'nothing'; its built-in picture is drawn instead"))
      << log.Dump();
  EXPECT_EQ(noAtlas.image->spriteAsset(), nullptr);
  EXPECT_TRUE(log.HasPrefix(eng::LogType::Error, "Content key 'sprites/none' is not in the content catalogue"));
}

TEST_F(AddressablesTest, WithoutACatalogueNothingIsAskedFor) {
  // Replaces the catalogue opened by SetUp, and must come before the icon is made so that it never
  // sees the old one.
  loader().SetCatalogue(eng::ContentCatalogue{});
  const Icon icon = MakeIcon("icons", "left", true);
  engine.RunFrames(3);
  EXPECT_FALSE(icon.sprite->showing());
  // An empty catalogue is not an error, unlike a filled one that lacks the key, which logs one in
  // the test above.
  EXPECT_EQ(log.CountOf(eng::LogType::Error), 0u) << log.Dump();
  EXPECT_FALSE(icon.image->enabled()) << "the glyph goes on standing in";
  EXPECT_TRUE(icon.glyph->enabled());
}

}  // namespace
}  // namespace content_sprite_tests
