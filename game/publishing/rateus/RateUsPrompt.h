#pragma once
// Asks for the rate-us prompt at a happy moment: a little after the won screen has come
// up, so the win is seen first. The handler then decides (only when the level just reached
// is the one after the configured rate-us level). Nothing is asked while no won screen is
// up by then (the player moved on at once).
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/ui/screens/windows/MainWindowEvents.h"

namespace VelkGames::RateUs {

class RateUsPrompt : public eng::Component {
 public:
  static constexpr double DELAY_SECONDS = 1.2;  // real time after the won screen starts to appear

  int Requests() const { return requests; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnWonScreenAppearing(const Systems::Windows::MainUIWindows::GameWonWindowPreAppearEvent& e);
  eng::Routine RequestAfterDelay();

  int requests = 0;
};

}  // namespace VelkGames::RateUs
