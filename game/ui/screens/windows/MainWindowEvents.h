#pragma once
// Sent as the won and the failed screens begin to appear, for anyone who wants to join in.
#include <memory>

#include "game/framework/events/Event.h"

namespace VelkGames::Systems::Windows::MainUIWindows {

class GameWonWindowPreAppearEvent : public EventSystem::Event<GameWonWindowPreAppearEvent> {
 public:
  static std::shared_ptr<GameWonWindowPreAppearEvent> Create() {
    return std::make_shared<GameWonWindowPreAppearEvent>();
  }
};

class GameFailedWindowPreAppearEvent : public EventSystem::Event<GameFailedWindowPreAppearEvent> {
 public:
  static std::shared_ptr<GameFailedWindowPreAppearEvent> Create() {
    return std::make_shared<GameFailedWindowPreAppearEvent>();
  }
};

}  // namespace VelkGames::Systems::Windows::MainUIWindows
