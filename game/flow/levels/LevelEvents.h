#pragma once
// A level finished loading, or the previous one was taken down. Many parts of the game hang
// on these: the state machine enters its ready state, touch input is switched on and off.
#include <memory>
#include <string>
#include <utility>

#include "game/flow/levels/ILevel.h"
#include "game/framework/events/Event.h"

namespace VelkGames::Systems::Levels::Events {

class LevelLoadedEvent : public EventSystem::Event<LevelLoadedEvent> {
 public:
  // `reference` is whatever extra the loader wants to hand along; the controllers pass none.
  static std::shared_ptr<LevelLoadedEvent> Create(std::shared_ptr<ILevel> levelData,
                                                  std::shared_ptr<void> reference = nullptr) {
    auto made = std::make_shared<LevelLoadedEvent>();
    made->levelData_ = std::move(levelData);
    made->reference_ = std::move(reference);
    return made;
  }

  const std::shared_ptr<ILevel>& LevelData() const { return levelData_; }
  const std::shared_ptr<void>& Reference() const { return reference_; }

 private:
  std::shared_ptr<ILevel> levelData_;
  std::shared_ptr<void> reference_;
};

class LevelUnloadedEvent : public EventSystem::Event<LevelUnloadedEvent> {
 public:
  static std::shared_ptr<LevelUnloadedEvent> Create() { return std::make_shared<LevelUnloadedEvent>(); }
};

// No level could be chosen: the catalogue could not be read, or nothing in it can be played
// at the player's place. The player is told; the saved level numbers stay as they were.
class LevelsUnavailableEvent : public EventSystem::Event<LevelsUnavailableEvent> {
 public:
  static std::shared_ptr<LevelsUnavailableEvent> Create(std::string why) {
    auto made = std::make_shared<LevelsUnavailableEvent>();
    made->why_ = std::move(why);
    return made;
  }
  const std::string& Why() const { return why_; }

 private:
  std::string why_;
};

}  // namespace VelkGames::Systems::Levels::Events
