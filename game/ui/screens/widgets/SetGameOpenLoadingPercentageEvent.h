#pragma once
// Raises (or lowers) the percentage the start-up loading bar may climb to by itself. The
// publishing services send it while they start up, ending at 80.
#include <memory>

#include "game/framework/events/Event.h"

namespace VelkGames::UI::GameOpenLoadings {

class SetGameOpenLoadingPercentageEvent
    : public Systems::EventSystem::Event<SetGameOpenLoadingPercentageEvent> {
 public:
  static std::shared_ptr<SetGameOpenLoadingPercentageEvent> Create(int percentage) {
    auto made = std::make_shared<SetGameOpenLoadingPercentageEvent>();
    made->percentage_ = percentage;
    return made;
  }

  int Percentage() const { return percentage_; }

 private:
  int percentage_ = 0;
};

}  // namespace VelkGames::UI::GameOpenLoadings
