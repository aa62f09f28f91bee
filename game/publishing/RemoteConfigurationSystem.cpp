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
  RemoteValues defaults;
  defaults.RateUsLevel = rateUsLevel;
  const RemoteValues values = TryGetJson(text, defaults, path.filename().string());
  rateUsLevel = values.RateUsLevel;
}

}  // namespace VelkGames::Systems::RemoteConfiguration
