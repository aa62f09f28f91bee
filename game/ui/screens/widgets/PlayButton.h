#pragma once
// The main menu's button that starts the first level. It takes one click each time it is
// enabled, so a double tap loads once.
#include "engine/core/Component.h"

namespace VelkGames::UI::Level {

class PlayButton : public eng::Component {
 public:
  // Bound to the click of the Button on the same object.
  void _StartFirstLevel();

  bool CanEnter() const { return canEnter; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  bool canEnter = true;
};

}  // namespace VelkGames::UI::Level
