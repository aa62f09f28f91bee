#pragma once
// Asks the star panel to fly a star from an interface element into itself and add it to the
// count when it lands.
#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/events/Event.h"

namespace VelkGames::MatchGame::UI {

class GiveExtraTimeStarsEvent : public ::VelkGames::Systems::EventSystem::Event<GiveExtraTimeStarsEvent> {
 public:
  static std::shared_ptr<GiveExtraTimeStarsEvent> Create(eng::RectTransform* from) {
    auto made = std::make_shared<GiveExtraTimeStarsEvent>();
    made->from = from;
    return made;
  }

  eng::Ref<eng::RectTransform> from;
};

}  // namespace VelkGames::MatchGame::UI
