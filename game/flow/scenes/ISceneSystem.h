/*
 * An abstract boundary through which callers start scene loads and query scenes without depending
 * on the class that does the work.
 */
#pragma once
// Loading and testing scenes by path or bare name.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/flow/scenes/LoadingType.h"
#include "game/flow/scenes/SceneReference.h"

namespace VelkGames::Systems::Scenes {

class ISceneSystem {
 public:
  virtual ~ISceneSystem() = default;
  virtual const std::vector<SceneReference>& GameScenes() const = 0;
  // Nothing is returned, so a caller that must act after the load has to do so in the callback.
  virtual void LoadScene(const std::string& sceneName, std::int32_t sceneOrderIndex, LoadingType loadingType,
                         std::function<void()> OnSceneLoaded) = 0;
  virtual bool IsSceneOpen(const std::string& sceneNameOrPath) const = 0;
  virtual bool IsSceneValid(const std::string& sceneNameOrPath) const = 0;
};

}  // namespace VelkGames::Systems::Scenes
