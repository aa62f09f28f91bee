// The bytes of the save table in both formats.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "game/save/SaveDataCodec.h"

namespace {

using VelkGames::TypeStack;
using VelkGames::Systems::Save::SaveData;
using VelkGames::Systems::Save::SaveDataCodec;
using VelkGames::Systems::Save::SaveFormat;
using VelkGames::Systems::Save::SavedValue;
using VelkGames::Systems::Score::SavedScores;

// Every key the game saves, with a value of each kind it keeps there.
SaveData GameTable() {
  // The values sit where a kind or a digit is easily lost: both ends of the 32-bit range, a
  // negative count, an empty stack, and 2.0, a whole number that must return as a double and not
  // as an integer. The lowest integer is spelled -2147483647 - 1 because 2147483648 does not fit a
  // 32-bit int literal.
  return {
      {"Velk.StarSystem.StarCount", std::int32_t{12}},
      {"Velk.Game.GamesStarted", std::int32_t{30}},
      {"Velk.Game.GamesWon", std::int32_t{21}},
      {"Velk.Game.GamesFailed", std::int32_t{-9}},
      {"Velk.Game.IsNewUser", false},
      {"Velk.Game.History", TypeStack({"VelkGames.Systems.GameStates.GameWonState"})},
      {"Velk.Level.CurrentLevelNumber", std::int32_t{2147483647}},
      {"Velk.Level.HighestLevelNumber", std::int32_t{-2147483647 - 1}},
      {"Velk.Sound.IsSoundEnabled", true},
      {"Velk.Music.IsMusicEnabled", false},
      {"Velk.Vibration.IsVibrationEnabled", true},
      {"Velk.Score.Scores", SavedScores{17.5, 40.0}},
      {"Velk.Currency.Gold", 2.0},
      {"Velk.Currency.Gem", 0.1},
      {"Velk.Game.EmptyHistory", TypeStack()},
  };
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The parameter is the save format, so each TEST_P body runs once for JSON and once for Binary and
// has to hold for both.
class CodecFormatTest : public ::testing::TestWithParam<SaveFormat> {};

TEST_P(CodecFormatTest, EveryKeyComesBackWithAValueOfTheSameKind) {
  const SaveData table = GameTable();
  const auto encoded = SaveDataCodec::Encode(table, GetParam());
  ASSERT_TRUE(encoded.ok) << encoded.error;
  const auto decoded = SaveDataCodec::Decode(encoded.bytes, GetParam());
  ASSERT_TRUE(decoded.ok) << decoded.error;
  EXPECT_TRUE(decoded.skipped.empty());
  EXPECT_EQ(decoded.table, table);  // variant equality compares the kind as well
  EXPECT_TRUE(std::holds_alternative<double>(decoded.table.at("Velk.Currency.Gold")));
  EXPECT_TRUE(std::holds_alternative<std::int32_t>(decoded.table.at("Velk.StarSystem.StarCount")));
}

TEST_P(CodecFormatTest, NoBytesOrANullAreAnEmptyTable) {
  // A CBOR null is the single byte 0xF6, while the JSON null is four characters of text.
  const std::vector<std::uint8_t> nullTree =
      GetParam() == SaveFormat::Binary ? nlohmann::json::to_cbor(nullptr) : Bytes("null");
  // Zero bytes are no valid document in either format, so this case must succeed without a parser
  // accepting the input.
  for (const auto& bytes : {std::vector<std::uint8_t>{}, nullTree}) {
    const auto decoded = SaveDataCodec::Decode(bytes, GetParam());
    EXPECT_TRUE(decoded.ok) << decoded.error;
    EXPECT_TRUE(decoded.table.empty());
  }
}

TEST_P(CodecFormatTest, EntriesOfKindsTheTableCannotHoldAreLeftOutAndNamed) {
  // One entry is good and the other seven each fail in their own way: 5000000000 is above the
  // int32 limit of 2147483647, the scores record has one field too few, and the stack mixes a
  // number in with its strings.
  const nlohmann::json tree = {
      {"Velk.Good", 3},
      {"Velk.Text", "words"},
      {"Velk.Huge", 5000000000LL},
      {"Velk.Record", {{"$type", "Someone.Else"}}},
      {"Velk.Scores", {{"$type", "VelkGames.Systems.Score.SavedScores"}, {"FinalScore", 1.0}}},
      {"Velk.Stack", {"A", 2}},
      {"Velk.Nothing", nullptr},
      {"Velk.Infinite", std::numeric_limits<double>::infinity()},
  };
  // The infinity takes two routes: CBOR carries it as a double, but JSON has no such number and
  // dump() writes null, so there the entry arrives like Velk.Nothing.
  const auto bytes = GetParam() == SaveFormat::Binary ? nlohmann::json::to_cbor(tree) : Bytes(tree.dump());
  const auto decoded = SaveDataCodec::Decode(bytes, GetParam());
  ASSERT_TRUE(decoded.ok) << decoded.error;
  EXPECT_EQ(decoded.table, (SaveData{{"Velk.Good", std::int32_t{3}}}));
  ASSERT_EQ(decoded.skipped.size(), 7u);
  for (const auto& key :
       {"Velk.Text", "Velk.Huge", "Velk.Record", "Velk.Scores", "Velk.Stack", "Velk.Nothing", "Velk.Infinite"}) {
    // The key is looked for with its quotes, so a longer key that merely contains it does not
    // count as a match. The order of the messages is left open.
    const bool named = std::any_of(decoded.skipped.begin(), decoded.skipped.end(),
                                   [&](const std::string& s) { return s.find(std::string("'") + key + "'") != std::string::npos; });
    EXPECT_TRUE(named) << key;
  }
}

TEST_P(CodecFormatTest, RefusesDataThatIsNoTable) {
  // In Binary these fail as CBOR: 0x01 is a lone integer with bytes left over, and '[' is 0x5B, a
  // byte string whose eight-byte length is cut short. In JSON the second is well formed but is an
  // array, not a table.
  std::vector<std::vector<std::uint8_t>> refused = {Bytes("\x01\x02garbage"), Bytes("[1, 2]")};
  if (GetParam() == SaveFormat::Binary) {
    refused.push_back(nlohmann::json::to_cbor(nlohmann::json::array({1, 2})));
    // 0xA1 opens a map of one pair and 0x61 a key of one character, which never comes.
    refused.push_back({0xA1, 0x61});  // a map cut short
  } else {
    refused.push_back(Bytes("{\"Velk.A\": 1"));
  }
  // Nested far deeper than any table: refused, not recursed into.
  std::vector<std::uint8_t> deep;
  // 0x81 is a CBOR array of one element, so each byte opens another array inside the last, as '['
  // does in JSON.
  if (GetParam() == SaveFormat::Binary) deep.assign(100000, 0x81);
  else deep = Bytes(std::string(100000, '['));
  refused.push_back(deep);
  for (const auto& bytes : refused) {
    const auto decoded = SaveDataCodec::Decode(bytes, GetParam());
    EXPECT_FALSE(decoded.ok);
    EXPECT_FALSE(decoded.error.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(BothFormats, CodecFormatTest, ::testing::Values(SaveFormat::JSON, SaveFormat::Binary),
                         [](const auto& info) { return info.param == SaveFormat::JSON ? "JSON" : "Binary"; });

TEST(CodecTest, TheJsonFormIsReadableText) {
  const auto encoded = SaveDataCodec::Encode({{"Velk.Currency.Gold", 2.0}, {"Velk.Game.IsNewUser", true}}, SaveFormat::JSON);
  ASSERT_TRUE(encoded.ok);
  // The gold keeps its ".0", which is what lets the decoder tell a double from an integer.
  EXPECT_EQ(std::string(encoded.bytes.begin(), encoded.bytes.end()),
            R"({"Velk.Currency.Gold":2.0,"Velk.Game.IsNewUser":true})");
}

TEST(CodecTest, AKeyThatIsNotUtf8CannotBeWrittenAsJsonAndSaysSo) {
  // The byte 0xFF never occurs in UTF-8, so the JSON writer cannot put this key into a string. The
  // failure must leave no partial bytes behind.
  const auto encoded = SaveDataCodec::Encode({{"Velk.\xff", true}}, SaveFormat::JSON);
  EXPECT_FALSE(encoded.ok);
  EXPECT_TRUE(encoded.bytes.empty());
  EXPECT_NE(encoded.error.find("JSON"), std::string::npos) << encoded.error;
}

}  // namespace
