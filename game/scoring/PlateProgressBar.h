#pragma once
// The bar in the middle of the level panel: empty when a level has loaded, it fills by one
// share for every plate that leaves the board and is full when the last one has gone. It
// only shows progress; the outcome watcher alone decides the level. Switched off (here, or
// by the player's switch in the settings) it stays empty.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/flow/levels/LevelEvents.h"
#include "game/puzzle/blocks/BlockOutEvent.h"
#include "game/scoring/HudSettingsSystem.h"

namespace VelkGames::UI::Level {

class PlateProgressBar : public eng::Component {
 public:
  eng::Ref<eng::Image> fillImage;  // a horizontally filled image, set by the template
  bool showProgress = true;

  int PlatesOnBoard() const { return plates; }
  int PlatesGone() const { return gone; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLevelLoadedEvent(const Systems::Levels::Events::LevelLoadedEvent& e);
  void OnBlockOutEvent(const Tavron::Blocks::BlockOutEvent& e);
  void OnHudSettingsChangedEvent(const Systems::Hud::HudSettingsChangedEvent& e);
  void ShowFill();

  int plates = 0;
  int gone = 0;
};

}  // namespace VelkGames::UI::Level
