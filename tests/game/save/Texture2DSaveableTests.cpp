// A picture kept through the save store's direct-writable path and read back as a sprite.
#include <gtest/gtest.h>

#include "game/save/Texture2DSaveable.h"
#include "tests/game/save/SpineTestSupport.h"

namespace texture_saveable_tests {
namespace {

using spine_test::SaveSystem;
using spine_test::SpineTest;
using VelkGames::Systems::Save::Texture2DSaveable;

// One test hands a generated two-tone picture to the store, checks the raw bytes of the file it
// writes, then loads a copy of that file under a second key, so the pixels compared come from
// disk. The other feeds undecodable bytes straight to a saveable, with no store running. The
// fixture supplies the temporary folder the first needs and the log the second inspects.
class Texture2DSaveableTest : public SpineTest {};

// Only red differs between the halves. The split is an integer division: at width 33 columns 0 to
// 15 get 220 and columns 16 to 32 get 30.
std::shared_ptr<eng::Texture2D> Picture(int width, int height) {
  auto texture = std::make_shared<eng::Texture2D>(width, height, eng::TextureFormat::RGB24);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) texture->SetPixel(x, y, {x < width / 2 ? std::uint8_t{220} : std::uint8_t{30}, 120, 60, 255});
  return texture;
}

TEST_F(Texture2DSaveableTest, APictureRoundTripsThroughItsOwnFileAsJpeg) {
  StartServices();
  store->Set("Velk.Picture.Avatar", std::make_shared<Texture2DSaveable>(Picture(33, 17)));
  store->Write();
  const std::string bytes = ReadText(SaveSystem::GetDirectWriteablePath("Velk.Picture.Avatar"));
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xff);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xd8) << "a JPEG file";
  EXPECT_EQ(store->saveData().count("Velk.Picture.Avatar"), 0u) << "never part of Save.dat";

  // Read from disk, as a later run finds it: the same file under a key the table does not hold.
  std::filesystem::copy_file(SaveSystem::GetDirectWriteablePath("Velk.Picture.Avatar"),
                             SaveSystem::GetDirectWriteablePath("Velk.Picture.FromDisk"));
  std::shared_ptr<Texture2DSaveable> read;
  ASSERT_TRUE(store->TryGetDirectWritable("Velk.Picture.FromDisk", read));
  ASSERT_TRUE(read->GetTexture2D());
  EXPECT_EQ(read->GetTexture2D()->width(), 33);
  EXPECT_EQ(read->GetTexture2D()->height(), 17);
  // JPEG is lossy and smears a sharp edge, so the samples at columns 4 and 28 keep well away from
  // the split at 16, and the colours are compared with a tolerance.
  const eng::Color32 left = read->GetTexture2D()->GetPixel(4, 8), right = read->GetTexture2D()->GetPixel(28, 8);
  EXPECT_NEAR(left.r, 220, 10);
  EXPECT_NEAR(right.r, 30, 10);
  const eng::SpriteRef sprite = read->GetSprite();
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->rect, eng::Rect(0, 0, 33, 17));
  // 33 / 2 gives 16 and 17 / 2 gives 8. With even sizes the check could not tell rounding down
  // from exact halves.
  EXPECT_EQ(sprite->pivot, eng::Vector2(16, 8)) << "halves rounded toward zero";
  EXPECT_EQ(sprite->texture, read->GetTexture2D());
}

TEST_F(Texture2DSaveableTest, BytesThatAreNoPictureLeaveAOnePixelTextureAndSaySo) {
  // Starts with a valid 4 by 4 picture, so the size of 1 by 1 below shows that the old texture was
  // replaced and not kept.
  Texture2DSaveable saveable(Picture(4, 4));
  saveable.SetWritable({'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'});
  ASSERT_TRUE(saveable.GetTexture2D());
  EXPECT_EQ(saveable.GetTexture2D()->width(), 1);
  EXPECT_EQ(saveable.GetTexture2D()->height(), 1);
  EXPECT_TRUE(log.HasPrefix(spine_test::kWarning, "Reading error: a saved picture can not be read"));
  Texture2DSaveable empty;
  EXPECT_TRUE(empty.GetByteArray().empty());
  EXPECT_EQ(empty.GetSprite(), nullptr);
}

}  // namespace
}  // namespace texture_saveable_tests
