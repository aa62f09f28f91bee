#pragma once
// The combo multiplier changed (it is also sent when a reset leaves it at 1).
#include <memory>

#include "game/framework/events/Event.h"

namespace VelkGames::MatchGame::Systems {

class ComboMultiplierChangeEvent
    : public ::VelkGames::Systems::EventSystem::Event<ComboMultiplierChangeEvent> {
 public:
  static std::shared_ptr<ComboMultiplierChangeEvent> Create(int comboMultiplier) {
    auto made = std::make_shared<ComboMultiplierChangeEvent>();
    made->comboMultiplier = comboMultiplier;
    return made;
  }

  int comboMultiplier = 1;
};

}  // namespace VelkGames::MatchGame::Systems
