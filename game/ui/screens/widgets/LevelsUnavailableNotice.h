#pragma once
// Tells the player that the levels could not be read, in front of everything else, when the
// level system finds nothing to play (a damaged or missing catalogue). The player's saved
// place is untouched; the notice says so, and names what went wrong underneath.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/flow/levels/LevelEvents.h"

namespace VelkGames::UI::Level {

class LevelsUnavailableNotice : public eng::Component {
 public:
  static constexpr const char* TITLE = "The levels could not be read";
  static constexpr const char* REASSURANCE = "Your progress is kept. Reinstalling the game should bring the levels back.";

  // Set by the template: the panel shown (hidden until needed) and its line of detail.
  eng::Ref<eng::GameObject> panel;
  eng::Ref<eng::Text> detailText;

  bool Showing() const { return panel && panel->activeSelf(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLevelsUnavailableEvent(const Systems::Levels::Events::LevelsUnavailableEvent& e);
};

}  // namespace VelkGames::UI::Level
