#pragma once
// Shows the player's star count and flies a star into itself when asked to
// (GiveExtraTimeStarsEvent); the star counts once it has landed.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scoring/GiveExtraTimeStarsEvent.h"
#include "game/scoring/StarSystem.h"

namespace VelkGames::MatchGame::UI {

class StarPanel : public eng::Component {
 public:
  static constexpr float STAR_FLIGHT_TIME = 0.7f;
  static constexpr float STAR_START_SCALE = 0.1f;

  // Set by the template.
  eng::Ref<eng::Image> starIcon;
  eng::Ref<eng::Text> starCountText;
  std::string starIconSprite;

  void SetStarText(int starCount);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnGiveExtraTimeStarsEvent(const GiveExtraTimeStarsEvent& e);
  void GiveStarFromUI(eng::RectTransform& from, float time, float scale);

  eng::Ref<Systems::StarSystem> _starSystem;
  int countListener = 0;
};

}  // namespace VelkGames::MatchGame::UI
