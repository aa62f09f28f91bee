#pragma once
// The button that replays the level being played. It takes one click each time it is
// enabled, so a double tap reloads once; the level clock hides it while the clock is hidden
// and when the level ends, and shows it again with the clock.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/flow/levels/LevelSystem.h"

namespace VelkGames::UI::Level {

class RestartButton : public eng::Component {
 public:
  // Bound to the click of the Button on the same object.
  void _RestartLevel();
  void Hide();
  void Show();

  bool CanRestart() const { return canRestart; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Ref<Systems::Levels::LevelSystem> _levelSystem;
  bool canRestart = true;
};

}  // namespace VelkGames::UI::Level
