#pragma once
// Values a publisher may tune from outside the game. They are read at start from
// "remote_config.json" in the data folder, the file a publisher's fetch would write; a
// missing file keeps the built-in values, a broken one keeps them too and says why, and a
// value out of its range keeps its built-in value with a warning naming it.
//
//   {"RateUsLevel": 4, "InterstitialFirstLevel": 8, "RewardedCoins": 25}
//
// Every field may be left out. Besides the rate-us level they tune where the game asks for
// ads: interstitials only on the load after a won level, from InterstitialFirstLevel on, at
// least InterstitialFrequency seconds apart; the won screen's "watch an ad" offer of
// RewardedCoins coins; and the store page the rating dialog opens (https only).
// TryGetJson reads any record from JSON text (fields matched by name; missing fields keep
// the record's own defaults) and gives the fallback for text that is not that record.
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "game/framework/BaseSystem.h"

namespace VelkGames::Systems::Levels {
class LevelSystem;
}

namespace VelkGames::Systems::RemoteConfiguration {

// The tunable values as the configuration file holds them.
struct RemoteValues {
  std::int32_t RateUsLevel = 2;
  bool InterstitialsEnabled = true;
  // The highest level a player must have reached before the first interstitial: none in a
  // new player's first levels.
  std::int32_t InterstitialFirstLevel = 6;
  std::int32_t InterstitialFrequency = 30;  // seconds of game time between two
  bool RewardedCoinsEnabled = true;
  std::int32_t RewardedCoins = 30;
  // A placeholder on a reserved domain until the publisher names the game's real page.
  std::string StorePageUrl = "https://tavron.example/store";
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RemoteValues, RateUsLevel, InterstitialsEnabled,
                                                InterstitialFirstLevel, InterstitialFrequency, RewardedCoinsEnabled,
                                                RewardedCoins, StorePageUrl)

// The largest reward the "watch an ad" offer may pay, so a mistyped value cannot flood the
// economy.
inline constexpr std::int32_t MAX_REWARDED_COINS = 1000;

// `values` with every field out of its range put back to the built-in value; each one named
// in a warning.
RemoteValues Checked(RemoteValues values, const std::string& what);

class RemoteConfigurationSystem final : public BaseSystem<RemoteConfigurationSystem> {
 public:
  static constexpr const char* FILE_NAME = "remote_config.json";

  std::int32_t RateUsLevel() const { return values.RateUsLevel; }
  void RateUsLevel(std::int32_t value) { values.RateUsLevel = value; }
  // Every tunable value as it stands.
  const RemoteValues& Values() const { return values; }
  void SetValues(const RemoteValues& newValues) { values = newValues; }

  // `what` names the text in the warning a bad one gets.
  template <class T>
  static T TryGetJson(const std::string& json, const T& defaultValue, const std::string& what = "JSON text");

  void Initialize() override;

 private:
  void ReadLocalValues();

  eng::Ref<Levels::LevelSystem> _levelSystem;
  RemoteValues values;
};

template <class T>
T RemoteConfigurationSystem::TryGetJson(const std::string& json, const T& defaultValue, const std::string& what) {
  if (json.empty()) return defaultValue;
  try {
    // Start from the fallback so fields the text leaves out keep their values.
    const nlohmann::json parsed = nlohmann::json::parse(json);
    if (!parsed.is_object()) throw std::runtime_error("not a JSON object");
    nlohmann::json merged = defaultValue;
    merged.merge_patch(parsed);
    return merged.get<T>();
  } catch (const std::exception& error) {
    eng::Log::Warning("Remote configuration: " + what + " is not usable (" + error.what() +
                      "); the built-in values stay");
    return defaultValue;
  }
}

}  // namespace VelkGames::Systems::RemoteConfiguration
