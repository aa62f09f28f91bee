#pragma once
// Shows the combo multiplier ("x3") and a bar of how much of the combo window has passed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scoring/ComboMultiplierChangeEvent.h"
#include "game/scoring/ComboSystem.h"

namespace VelkGames::MatchGame::UI {

class ComboPanel : public eng::Component {
 public:
  // Set by the template.
  eng::Ref<eng::Text> multiplierText;
  eng::Ref<eng::Image> fillImage;

  void SetComboText(int comboMultiplier);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnComboDurationChange(float percentage);
  void OnComboMultiplierChangeEvent(const Systems::ComboMultiplierChangeEvent& e);

  eng::Ref<Systems::ComboSystem> _comboSystem;
  int durationListener = 0;
};

}  // namespace VelkGames::MatchGame::UI
