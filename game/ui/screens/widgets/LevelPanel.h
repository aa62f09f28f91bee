#pragma once
// The level number at the top of the board: the player's level count (not the catalogue
// place being replayed) and the number that comes next, refreshed when a level has loaded.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/flow/levels/LevelEvents.h"
#include "game/flow/levels/LevelSystem.h"

namespace VelkGames::UI::Level {

class LevelPanel : public eng::Component {
 public:
  eng::Ref<eng::Text> levelText;
  eng::Ref<eng::Text> levelNextText;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLevelLoadedEvent(const Systems::Levels::Events::LevelLoadedEvent& e);

  eng::Ref<Systems::Levels::LevelSystem> _levelSystem;
  int levelFontSize = 0;  // the templates' sizes, for two figures; taken at the first number
  int levelNextFontSize = 0;
};

}  // namespace VelkGames::UI::Level
