#pragma once
// Every scene load and unload the engine reports, and the ones of the game's level scenes
// (sent first).
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/framework/events/Event.h"

namespace VelkGames::Systems::Scenes::Events {

namespace detail {

template <class Self>
class SceneEvent : public EventSystem::Event<Self> {
 public:
  static std::shared_ptr<Self> Create(eng::Scene* scene) {
    auto made = std::make_shared<Self>();
    made->scene_ = scene;
    return made;
  }
  // Empty once the scene is gone (an unloaded scene's handle is only good during the send).
  eng::Scene* Scene() const { return scene_.get(); }

 private:
  eng::Ref<eng::Scene> scene_;
};

}  // namespace detail

class SceneLoadedEvent : public detail::SceneEvent<SceneLoadedEvent> {};
class GameSceneLoadedEvent : public detail::SceneEvent<GameSceneLoadedEvent> {};
class SceneUnloadedEvent : public detail::SceneEvent<SceneUnloadedEvent> {};
class GameSceneUnloadedEvent : public detail::SceneEvent<GameSceneUnloadedEvent> {};

}  // namespace VelkGames::Systems::Scenes::Events
