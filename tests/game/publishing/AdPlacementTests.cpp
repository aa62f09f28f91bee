// Where the game asks for interstitials, and the range checks of the values a publisher
// tunes them with.
#include <gtest/gtest.h>

#include "game/publishing/RemoteConfigurationSystem.h"
#include "game/publishing/placements/InterstitialPlacement.h"
#include "tests/game/publishing/PublishingTestSupport.h"

namespace ad_placement_tests {
namespace {

using namespace publishing_test;
using VelkGames::Systems::Framework::InterstitialPlacement;
using VelkGames::Systems::GameStates::Events::GameWonEvent;
using VelkGames::Systems::RemoteConfiguration::Checked;
using VelkGames::Systems::RemoteConfiguration::RemoteConfigurationSystem;
using VelkGames::Systems::RemoteConfiguration::RemoteValues;

// Runs two tables: one of level loads, to see when an interstitial is asked for, and one of JSON
// settings, to see which values survive their range checks. In the first, a win sent before a load
// permits one request, and the load uses that win up, provided the highest level and the switch
// allow it. Those rows share one booted game, so their order matters. In the second, TryGetJson
// reads the text with the built-in values to fall back on, and Checked returns the values that are
// then compared field by field.
struct LoadCase {
  const char* name;
  bool wonBefore;
  int highest;
  bool enabled;
  bool asked;
};

class InterstitialPlacementTest : public PublishingTest {};

// The first interstitial level is 4 here; the bridge needs no wait between ads.
TEST_F(InterstitialPlacementTest, AsksOnlyOnTheLoadAfterAWinFromTheFirstInterstitialLevelOn) {
  Boot();
  auto* remote = Velk::GetSystem<RemoteConfigurationSystem>();
  RemoteValues values;
  values.InterstitialFirstLevel = 4;
  values.InterstitialFrequency = 0;
  remote->SetValues(values);
  auto* placement = eng::GameObject::Create("Placement")->AddComponent<InterstitialPlacement>();
  engine.RunFrames(1);
  EXPECT_EQ(framework->interstitialFrequency, 0) << "the bridge takes its frequency from the configuration";

  // The first level is inclusive: with 4 configured, a win at 3 asks for nothing and a win at 4
  // does. The fourth row repeats level 4 without a new win, so it must follow the third to show
  // that the win was used up.
  const LoadCase cases[] = {
      {"a retry after a loss", false, 6, true, false},
      {"a win among the first levels", true, 3, true, false},
      {"a win that reaches the first interstitial level", true, 4, true, true},
      {"a second load after that win", false, 4, true, false},
      {"a later win", true, 9, true, true},
      {"a win with interstitials switched off", true, 9, false, false},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The same struct is changed and set again as a whole, which keeps the first level at 4 and
    // the frequency at 0.
    values.InterstitialsEnabled = c.enabled;
    remote->SetValues(values);
    // The counters run on through the table, so a row is judged by how far it moves them.
    const int before = sdk->Count("show interstitial");
    const int requestsBefore = placement->Requests();
    if (c.wonBefore) GameWonEvent::Create(nullptr)->Send();
    LoadLevelWithHighest(c.highest);
    engine.RunFrames(2);
    // Requests tells what the placement asked for and the SDK count what the bridge passed on.
    // Checking both keeps a refusal by the bridge from hiding a wrong request.
    EXPECT_EQ(placement->Requests() - requestsBefore, c.asked ? 1 : 0);
    EXPECT_EQ(sdk->Count("show interstitial") - before, c.asked ? 1 : 0);
  }
}

struct RangeCase {
  const char* json;
  const char* field;  // named in the warning, or none
};

TEST(RemoteValuesTest, AValueOutOfItsRangeKeepsItsBuiltInValueAndIsNamed) {
  eng::Log::SetFilterLogType(eng::LogType::Log);
  const RemoteValues builtIn;
  // Zero is refused for InterstitialFirstLevel but accepted for the other two numbers, as the last
  // row shows. The refused addresses use a scheme other than https or contain a blank.
  const RangeCase cases[] = {
      {"{\"InterstitialFirstLevel\": 0}", "InterstitialFirstLevel"},
      {"{\"InterstitialFrequency\": -5}", "InterstitialFrequency"},
      {"{\"RewardedCoins\": -1}", "RewardedCoins"},
      {"{\"RewardedCoins\": 1000000}", "RewardedCoins"},
      {"{\"StorePageUrl\": \"http://store.example/tavron\"}", "StorePageUrl"},
      {"{\"StorePageUrl\": \"javascript:alert(1)\"}", "StorePageUrl"},
      {"{\"StorePageUrl\": \"https://store.example/a b\"}", "StorePageUrl"},
      {"{\"StorePageUrl\": \"file:///etc/passwd\"}", "StorePageUrl"},
      {"{\"RewardedCoins\": 0, \"InterstitialFrequency\": 0, \"StorePageUrl\": \"https://store.example/t\"}", nullptr},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.json);
    // A new recorder for the row, so a warning from an earlier one cannot satisfy the check below.
    spine_test::LogRecorder log;
    const RemoteValues read = Checked(RemoteConfigurationSystem::TryGetJson(c.json, builtIn), "remote_config.json");
    const nlohmann::json given = nlohmann::json::parse(c.json);
    // As JSON, the values can be looked up by the field names the row uses.
    const nlohmann::json got = read;
    for (const auto& [field, value] : given.items()) {
      // The null test comes first because a std::string must not be compared with a null pointer.
      if (c.field && field == c.field) {
        EXPECT_EQ(got[field], nlohmann::json(builtIn)[field]) << field;
        EXPECT_TRUE(log.HasPrefix(eng::LogType::Warning, std::string("Remote configuration: remote_config.json has ") +
                                                             c.field))
            << log.Dump();
      } else {
        EXPECT_EQ(got[field], value) << field;
      }
    }
    // The row without a named field must load without a single configuration warning.
    if (!c.field) {
      EXPECT_FALSE(log.HasPrefix(eng::LogType::Warning, "Remote configuration:")) << log.Dump();
    }
  }
}

}  // namespace
}  // namespace ad_placement_tests
