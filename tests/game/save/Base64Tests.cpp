#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/save/Base64.h"

namespace {

using VelkGames::Systems::Save::Base64;

std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Base64Test, EncodesAndDecodesTheRfcVectors) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Base64::Encode(BytesOf(plain)), encoded) << plain;
    const auto decoded = Base64::Decode(encoded);
    ASSERT_TRUE(decoded.bytes) << encoded << ": " << decoded.error;
    EXPECT_EQ(*decoded.bytes, BytesOf(plain)) << encoded;
  }
}

TEST(Base64Test, EveryByteValueSurvivesARoundTrip) {
  std::vector<std::uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<std::uint8_t>(i);
  const auto decoded = Base64::Decode(Base64::Encode(all));
  ASSERT_TRUE(decoded.bytes);
  EXPECT_EQ(*decoded.bytes, all);
}

TEST(Base64Test, RefusesTextThatIsNotStrictBase64) {
  const char* refused[] = {
      "Zg=",        // not a whole group
      "Zg=a",       // data after padding
      "Z===",       // too much padding
      "=Zg=",       // padding first
      "Zh==",       // bits set past the data
      "Zm9=",       // bits set past the data
      "Zm9v\n",     // line break
      "Zm 9",       // space
      "Zm9v====",   // a group of padding
      "Zm-_",       // the URL alphabet
  };
  for (const char* text : refused) {
    const auto decoded = Base64::Decode(text);
    EXPECT_FALSE(decoded.bytes) << '"' << text << '"';
    EXPECT_FALSE(decoded.error.empty()) << text;
  }
}

}  // namespace
