/*
 * Loads the tunable values at start and corrects those out of range. The file's text is laid over
 * the current values, then the limited fields are tested one by one, and a bad one goes back to
 * its default while the others keep what the file gave.
 */
#include "game/publishing/RemoteConfigurationSystem.h"

#include <fstream>
#include <iterator>

#include "engine/platform/Application.h"

namespace VelkGames::Systems::RemoteConfiguration {

void RemoteConfigurationSystem::Initialize() {
  BaseSystem::Initialize();
  ReadLocalValues();
}

void RemoteConfigurationSystem::ReadLocalValues() {
  const auto path = eng::Application::persistentDataPath() / FILE_NAME;
  std::ifstream in(path, std::ios::binary);
  if (!in) return;  // no fetched values: the built-in ones hold
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  values = Checked(TryGetJson(text, values, path.filename().string()), path.filename().string());
}

RemoteValues Checked(RemoteValues values, const std::string& what) {
  // A default-made record holds the built-in values, so the struct is the one place that defines
  // them.
  const RemoteValues builtIn;
  auto refuse = [&what](const char* field, const std::string& why) {
    eng::Log::Warning("Remote configuration: " + what + " has " + field + " " + why + "; the built-in value stays");
  };
  if (values.InterstitialFirstLevel < 1) {
    refuse("InterstitialFirstLevel", "below 1");
    values.InterstitialFirstLevel = builtIn.InterstitialFirstLevel;
  }
  if (values.InterstitialFrequency < 0) {
    refuse("InterstitialFrequency", "below 0");
    values.InterstitialFrequency = builtIn.InterstitialFrequency;
  }
  // Both ends are allowed: 0 and 1000 pass, while 1001 goes back to 30.
  if (values.RewardedCoins < 0 || values.RewardedCoins > MAX_REWARDED_COINS) {
    refuse("RewardedCoins", "outside 0 to " + std::to_string(MAX_REWARDED_COINS));
    values.RewardedCoins = builtIn.RewardedCoins;
  }
  if (!eng::Application::IsOpenableUrl(values.StorePageUrl)) {
    refuse("StorePageUrl", "that is not an https address");
    values.StorePageUrl = builtIn.StorePageUrl;
  }
  return values;
}

}  // namespace VelkGames::Systems::RemoteConfiguration
