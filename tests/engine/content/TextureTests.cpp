/*
 * Checks picture encoding and decoding, pixel access and sprite geometry without going through a
 * content loader. Round trips run from a texture through EncodeToPNG or EncodeToJPG and back
 * through LoadImage into a texture of another size, so size, format and pixels have to come from
 * the bytes. Refusal tests mainly edit good encoded bytes at fixed offsets, and expect LoadImage
 * to return false, name the cause and leave its texture as it was. The sprite tests pin down that
 * rectangles count from the bottom while texture coordinates count from the top.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/texture/ImageCodec.h"
#include "engine/texture/Sprite.h"
#include "engine/texture/Texture2D.h"
#include "tests/engine/content/ContentFixture.h"

namespace texture_tests {
namespace {

using eng::Texture2D;
using eng::TextureFormat;

TEST(Texture2DTests, PngKeepsEveryPixelAndTheAlpha) {
  const Texture2D original = content_fixture::Checker();
  Texture2D read(1, 1);
  std::string error;
  ASSERT_TRUE(read.LoadImage(original.EncodeToPNG(), error)) << error;
  EXPECT_EQ(read.width(), 4);
  EXPECT_EQ(read.height(), 2);
  EXPECT_EQ(read.format(), TextureFormat::RGBA32);
  EXPECT_EQ(read.pixels(), original.pixels());
}

TEST(Texture2DTests, AnEmptyDataChunkInAPngIsPassedOver) {
  const Texture2D original = content_fixture::Checker();
  std::vector<std::uint8_t> png = original.EncodeToPNG();
  // An IDAT chunk of no bytes (length, type, CRC) before the picture's own data chunk.
  std::size_t idat = 8;
  // Starts after the 8-byte signature and steps from chunk to chunk. A chunk is a 4-byte
  // big-endian length, a 4-byte type, the data and a 4-byte CRC, so the step is 12 plus the
  // length: the 13-byte header chunk leads from 8 to 33.
  while (!std::equal(png.begin() + static_cast<long>(idat + 4), png.begin() + static_cast<long>(idat + 8), "IDAT"))
    idat += 12 + (std::size_t{png[idat]} << 24 | std::size_t{png[idat + 1]} << 16 | std::size_t{png[idat + 2]} << 8 |
                  png[idat + 3]);
  // The last four bytes are the CRC of the type alone, as the chunk has no data. A wrong CRC could
  // get the chunk refused for another reason.
  const std::uint8_t empty[12] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xaf, 0x06, 0x1e};
  png.insert(png.begin() + static_cast<long>(idat), std::begin(empty), std::end(empty));
  Texture2D read(1, 1);
  std::string error;
  ASSERT_TRUE(read.LoadImage(png, error)) << error;
  EXPECT_EQ(read.pixels(), original.pixels());
}

TEST(Texture2DTests, JpegComesBackCloseAndOpaque) {
  Texture2D original(16, 16, TextureFormat::RGB24);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) original.SetPixel(x, y, {200, 80, 40, 255});
  const auto jpeg = original.EncodeToJPG();
  ASSERT_FALSE(jpeg.empty());
  Texture2D read(1, 1);
  std::string error;
  ASSERT_TRUE(read.LoadImage(jpeg, error)) << error;
  EXPECT_EQ(read.format(), TextureFormat::RGB24);
  // JPEG is lossy, so even a flat colour may come back a few levels off.
  const eng::Color32 middle = read.GetPixel(8, 8);
  EXPECT_NEAR(middle.r, 200, 6);
  EXPECT_NEAR(middle.g, 80, 6);
  EXPECT_NEAR(middle.b, 40, 6);
  EXPECT_EQ(middle.a, 255);
}

TEST(Texture2DTests, DamagedPicturesAreRefusedAndTheTextureKept) {
  const auto png = content_fixture::Checker().EncodeToPNG();
  std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  std::vector<std::uint8_t> corruptData = png;
  // The 33 bytes of signature and header and the closing 12-byte chunk stay whole, so the picture
  // still looks like a PNG and only its middle is scrambled.
  for (std::size_t i = 40; i < corruptData.size() - 12; ++i) corruptData[i] ^= 0x5a;
  // A PNG header that claims a picture of 100000 x 100000 pixels.
  std::vector<std::uint8_t> huge(png.begin(), png.begin() + 33);
  // Bytes 16 to 19 are the width and 20 to 23 the height, high byte first: 0x000186a0 is 100000.
  huge[16] = 0, huge[17] = 1, huge[18] = 0x86, huge[19] = 0xa0;
  huge[20] = 0, huge[21] = 1, huge[22] = 0x86, huge[23] = 0xa0;
  const std::vector<std::uint8_t> jpegStart{0xff, 0xd8, 0xff, 0xe0, 0, 16};
  // A data chunk that claims two gigabytes: refused before the decoder reserves them.
  std::vector<std::uint8_t> hugeChunk(png.begin(), png.begin() + 33);
  // The length 0x7ffffff0 is 2147483632, the number the error has to quote, while only 8 bytes
  // follow the type.
  hugeChunk.insert(hugeChunk.end(), {0x7f, 0xff, 0xff, 0xf0, 'I', 'D', 'A', 'T', 1, 2, 3, 4, 5, 6, 7, 8});
  // A JPEG whose first Huffman table claims far more than 256 codes: the decoder would
  // write past its table.
  std::vector<std::uint8_t> overfullTable = Texture2D(8, 8, TextureFormat::RGB24).EncodeToJPG();
  for (std::size_t i = 0; i + 20 < overfullTable.size(); ++i)
    if (overfullTable[i] == 0xff && overfullTable[i + 1] == 0xc4) {
      // After the marker come two length bytes and one table id, so the 16 code counts sit at i +
      // 5 to i + 20. At 255 each they claim 4080 codes. The outer loop's bound keeps i + 20 inside
      // the data.
      for (std::size_t count = i + 5; count < i + 21; ++count) overfullTable[count] = 0xff;
      break;
    }
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* said;
  };
  const std::vector<Case> cases{
      {"empty", {}, "empty"},
      {"text", {'h', 'e', 'l', 'l', 'o'}, "neither a PNG nor a JPEG"},
      {"truncated", truncated, "PNG"},
      {"scrambled", corruptData, "PNG"},
      {"huge", huge, "PNG"},
      {"jpeg start only", jpegStart, "JPEG"},
      {"overfull huffman table", overfullTable, "Huffman table"},
      {"chunk longer than the file", hugeChunk, "a chunk claims 2147483632 bytes"},
  };
  for (const Case& c : cases) {
    // An odd size and one marked pixel, so that a refused load which resized or cleared the
    // texture would be noticed.
    Texture2D texture(3, 2);
    texture.SetPixel(1, 1, {1, 2, 3, 4});
    const auto before = texture.pixels();
    std::string error;
    EXPECT_FALSE(texture.LoadImage(c.bytes, error)) << c.name;
    EXPECT_NE(error.find(c.said), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(texture.width(), 3) << c.name;
    EXPECT_EQ(texture.pixels(), before) << c.name;
  }
}

// The image fuzzer's seed pictures include damaged ones it found (a JPEG whose bit reader
// runs dry at a marker in mid-data); each must come out as a picture or a named refusal,
// with the sanitizers quiet and the texture whole.
TEST(Texture2DTests, EveryPictureOfTheFuzzSeedsDecodesOrIsRefused) {
  const std::filesystem::path seeds = std::filesystem::path(TAVRON_SOURCE_DIR) / "fuzz" / "images" / "corpus";
  int damaged = 0;
  for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
    std::ifstream file(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    Texture2D texture(2, 2);
    std::string error;
    if (texture.LoadImage(bytes, error)) {
      // Three bytes a pixel for RGB24 and four otherwise; a buffer of another length would not
      // match the size the texture reports.
      EXPECT_EQ(texture.pixels().size(), static_cast<std::size_t>(texture.width() * texture.height()) *
                                             (texture.format() == TextureFormat::RGB24 ? 3u : 4u))
          << entry.path().filename();
    } else {
      EXPECT_FALSE(error.empty()) << entry.path().filename();
    }
    // A match of rfind at position 0 means the name starts with the prefix.
    if (entry.path().filename().string().rfind("damaged-", 0) == 0) ++damaged;
  }
  // Without this check the loop would pass just as well on a folder that had lost its damaged
  // pictures.
  EXPECT_GE(damaged, 1) << "the damaged seed pictures are missing from " << seeds;
}

TEST(Texture2DTests, SizesThatCannotBeHeldAreRefused) {
  for (auto [w, h] : {std::pair{0, 4}, {4, -1}, {eng::image::MAX_SIDE * 4, eng::image::MAX_SIDE * 4}})
    EXPECT_THROW(Texture2D(w, h), std::invalid_argument) << w << "x" << h;
  // A 2x2 RGB24 picture needs 12 bytes. The 16 given would fit four bytes a pixel, so the length
  // must be checked against the format.
  EXPECT_THROW(Texture2D(2, 2, TextureFormat::RGB24, std::vector<std::uint8_t>(16)), std::invalid_argument);
}

TEST(Texture2DTests, PixelsOutsideReadTransparentAndWritesThereAreIgnored) {
  Texture2D texture(2, 2);
  // The version rises when a pixel is written, so an unchanged version shows that the writes
  // outside did nothing.
  const std::uint64_t version = texture.version();
  texture.SetPixel(2, 0, {9, 9, 9, 9});
  texture.SetPixel(-1, 0, {9, 9, 9, 9});
  EXPECT_EQ(texture.version(), version);
  EXPECT_EQ(texture.GetPixel(5, 5), (eng::Color32{0, 0, 0, 0}));
  texture.SetPixel(1, 1, {9, 9, 9, 9});
  EXPECT_GT(texture.version(), version);
}

TEST(SpriteTests, AWholeSpriteIsPivotedAtItsMiddleRoundedDown) {
  auto texture = std::make_shared<Texture2D>(5, 3);
  const eng::SpriteRef sprite = eng::Sprite::Whole(texture);
  EXPECT_EQ(sprite->rect, eng::Rect(0, 0, 5, 3));
  // Half of 5 by 3 is 2.5 by 1.5, rounded down to whole pixels.
  EXPECT_EQ(sprite->pivot, eng::Vector2(2, 1));
  const eng::Sprite::UvRect uv = sprite->Uvs();
  EXPECT_FLOAT_EQ(uv.u0, 0);
  EXPECT_FLOAT_EQ(uv.v0, 0);
  EXPECT_FLOAT_EQ(uv.u1, 1);
  EXPECT_FLOAT_EQ(uv.v1, 1);
}

TEST(SpriteTests, APartSpritesUvsCountRowsFromTheTop) {
  // The rectangle's y of 0 is the bottom row. Counted from the top of 4 rows, that row runs from 1
  // - 1/4 = 0.75 to 1, and columns 2 to 4 run from 0.5 to 1.
  eng::Sprite sprite{std::make_shared<Texture2D>(4, 4), eng::Rect(2, 0, 2, 1), {}, "corner"};
  const eng::Sprite::UvRect uv = sprite.Uvs();  // the bottom row's right half
  EXPECT_FLOAT_EQ(uv.u0, 0.5f);
  EXPECT_FLOAT_EQ(uv.u1, 1);
  EXPECT_FLOAT_EQ(uv.v0, 0.75f);
  EXPECT_FLOAT_EQ(uv.v1, 1);
}

}  // namespace
}  // namespace texture_tests
