/*
 * Shows the combo from two sources: the combo system's duration callback drives the fill bar, and
 * a broadcast event drives the multiplier text. Both subscriptions are made on enable and dropped
 * on disable, so the two methods must stay matched.
 */
#include "game/scoring/ComboPanel.h"

#include "game/framework/Velk.h"
#include "game/framework/events/EventManager.h"
#include "game/scoring/CompositeFormat.h"

namespace VelkGames::MatchGame::UI {

using ::VelkGames::Systems::Velk;
using ::VelkGames::Systems::EventSystem::EventManager;
using Systems::ComboMultiplierChangeEvent;

void ComboPanel::OnEnable() {
  if (fillImage) fillImage->setFillAmount(1);
  // Kept once found; while it is null the next enable looks again, and the text still follows
  // events without it.
  if (!_comboSystem) _comboSystem = Velk::GetSystem<Systems::ComboSystem>();
  eng::Ref<ComboPanel> self(this);
  if (_comboSystem)
    durationListener = _comboSystem->OnComboDurationChange.AddListener([self](float percentage) {
      if (self) self->OnComboDurationChange(percentage);
    });
  EventManager::RegisterHandler<ComboMultiplierChangeEvent, &ComboPanel::OnComboMultiplierChangeEvent>(this);
}

void ComboPanel::OnDisable() {
  if (_comboSystem) _comboSystem->OnComboDurationChange.RemoveListener(durationListener);
  durationListener = 0;
  EventManager::UnregisterHandler<ComboMultiplierChangeEvent, &ComboPanel::OnComboMultiplierChangeEvent>(this);
}

void ComboPanel::OnComboDurationChange(float percentage) {
  // The bar shrinks as the percentage grows: 0.25 gives a fill of 0.75.
  if (fillImage) fillImage->setFillAmount(1 - percentage);
}

void ComboPanel::OnComboMultiplierChangeEvent(const ComboMultiplierChangeEvent& e) { SetComboText(e.comboMultiplier); }

void ComboPanel::SetComboText(int comboMultiplier) {
  if (multiplierText) multiplierText->setText(CompositeFormat("x{0}", {comboMultiplier}));
}

}  // namespace VelkGames::MatchGame::UI
