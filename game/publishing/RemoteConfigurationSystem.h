#pragma once
// Values a publisher may tune from outside the game. They are read at start from
// "remote_config.json" in the data folder, the file a publisher's fetch would write; a
// missing file keeps the built-in values, a broken one keeps them too and says why.
//
//   {"RateUsLevel": 4}
//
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
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RemoteValues, RateUsLevel)

class RemoteConfigurationSystem final : public BaseSystem<RemoteConfigurationSystem> {
 public:
  static constexpr const char* FILE_NAME = "remote_config.json";

  std::int32_t RateUsLevel() const { return rateUsLevel; }
  void RateUsLevel(std::int32_t value) { rateUsLevel = value; }

  // `what` names the text in the warning a bad one gets.
  template <class T>
  static T TryGetJson(const std::string& json, const T& defaultValue, const std::string& what = "JSON text");

  void Initialize() override;

 private:
  void ReadLocalValues();

  eng::Ref<Levels::LevelSystem> _levelSystem;
  std::int32_t rateUsLevel = 2;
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
