/*
 * Checks that the wave decoder turns PCM bytes into mono float samples and names what it cannot
 * read. The round trip takes its bytes from the engine's encoder by way of Tone; the other tests
 * mostly use Header, which lets them choose a layout or spoil a single field. Decode's result is
 * read by its flag first, then by its samples or its error text.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/content/WaveCodec.h"
#include "tests/engine/content/ContentFixture.h"

namespace wave_codec_tests {
namespace {

std::vector<std::uint8_t> Header(std::uint16_t format, std::uint16_t channels, std::uint32_t rate,
                                 std::uint16_t bits, const std::vector<std::uint8_t>& data) {
  // The RIFF size stays zero, so the tests that expect success need a decoder that does not rely
  // on it.
  std::vector<std::uint8_t> out{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0};
  // WAVE numbers are stored low byte first.
  auto put16 = [&](std::uint16_t v) { out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); };
  auto put32 = [&](std::uint32_t v) {
    out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)});
  };
  put16(format);
  put16(channels);
  put32(rate);
  put32(rate * channels * bits / 8);
  put16(static_cast<std::uint16_t>(channels * bits / 8));
  put16(bits);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put32(static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

TEST(WaveCodecTests, SixteenBitRoundTripKeepsRateAndSamples) {
  const eng::wave::Decoded decoded = eng::wave::Decode(content_fixture::Tone());
  ASSERT_TRUE(decoded.ok) << decoded.error;
  EXPECT_EQ(decoded.frequency, 8000);
  ASSERT_EQ(decoded.samples.size(), 400u);
  // A 16-bit step is about 0.00003, so the tolerance leaves room for rounding.
  EXPECT_NEAR(decoded.samples[0], 0.5f, 1e-4f);
  EXPECT_NEAR(decoded.samples[15], -0.5f, 1e-4f);
}

TEST(WaveCodecTests, StereoIsMixedDownAndEightBitIsCentred) {
  // Left full up, right full down: silence once mixed.
  const auto stereo = Header(1, 2, 22050, 16, {0xff, 0x7f, 0x00, 0x80});
  // The four bytes are one stereo frame, 32767 and -32768, so one sample comes out, with a mean
  // very near zero.
  const eng::wave::Decoded mixed = eng::wave::Decode(stereo);
  ASSERT_TRUE(mixed.ok) << mixed.error;
  ASSERT_EQ(mixed.samples.size(), 1u);
  EXPECT_NEAR(mixed.samples[0], 0, 1e-3f);
  // Eight-bit samples are unsigned around 128: 128 gives 0, 255 gives 127/128 or about 0.992, and
  // 0 gives -1.
  const eng::wave::Decoded eight = eng::wave::Decode(Header(1, 1, 8000, 8, {128, 255, 0}));
  ASSERT_TRUE(eight.ok) << eight.error;
  EXPECT_NEAR(eight.samples[0], 0, 1e-6f);
  EXPECT_GT(eight.samples[1], 0.99f);
  EXPECT_NEAR(eight.samples[2], -1, 1e-6f);
}

TEST(WaveCodecTests, DamagedOrForeignFilesAreNamed) {
  auto noData = Header(1, 1, 8000, 16, {});
  // Cuts off the data chunk's name and size, so the file ends after its format chunk.
  noData.resize(noData.size() - 8);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* said;
  };
  const std::vector<Case> cases{
      {"empty", {}, "empty"},
      {"not riff", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, "not a WAVE"},
      {"no data", noData, "no sound data"},
      {"compressed", Header(2, 1, 8000, 4, {1, 2}), "not plain PCM"},
      {"no channels", Header(1, 0, 8000, 16, {1, 2}), "0 channels"},
      {"no rate", Header(1, 1, 0, 16, {1, 2}), "0 Hz"},
  };
  for (const Case& c : cases) {
    const eng::wave::Decoded decoded = eng::wave::Decode(c.bytes);
    EXPECT_FALSE(decoded.ok) << c.name;
    EXPECT_NE(decoded.error.find(c.said), std::string::npos) << c.name << ": " << decoded.error;
  }
}

TEST(WaveCodecTests, ADataSizeLargerThanTheFileTakesWhatIsThere) {
  auto bytes = Header(1, 1, 8000, 16, {0, 0x40, 0, 0x40});
  // In this 48-byte file index 43 is the high byte of the size, which turns 4 into 0xff000004. The
  // four bytes present still make two samples.
  bytes[bytes.size() - 5] = 0xff;  // the data chunk's size: far more than follows
  const eng::wave::Decoded decoded = eng::wave::Decode(bytes);
  ASSERT_TRUE(decoded.ok) << decoded.error;
  EXPECT_EQ(decoded.samples.size(), 2u);
}

}  // namespace
}  // namespace wave_codec_tests
