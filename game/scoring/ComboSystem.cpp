/*
 * Runs the combo as a value plus one countdown tween that carries this system as its id. A raise
 * sends the new multiplier and then starts the countdown afresh; its steps feed
 * OnComboDurationChange. Its completion leads to ResetCombo, as do enabling and a level load.
 */
#include "game/scoring/ComboSystem.h"

#include "engine/tween/Tweens.h"
#include "game/framework/events/EventManager.h"
#include "game/scoring/ComboMultiplierChangeEvent.h"
#include "game/scoring/VelkConstants.h"

namespace VelkGames::MatchGame::Systems {

using ::VelkGames::Constants::VelkConstants;
using ::VelkGames::Systems::EventSystem::EventManager;
using ::VelkGames::Systems::Levels::Events::LevelLoadedEvent;

void ComboSystem::OnEnable() {
  ResetCombo();
  EventManager::RegisterHandler<LevelLoadedEvent, &ComboSystem::OnLevelLoadedEvent>(this);
}

void ComboSystem::OnDisable() {
  EventManager::UnregisterHandler<LevelLoadedEvent, &ComboSystem::OnLevelLoadedEvent>(this);
}

void ComboSystem::CurrentCombo(int value) {
  currentCombo = value;
  ComboMultiplierChangeEvent::Create(value)->Send();
}

void ComboSystem::OnLevelLoadedEvent(const LevelLoadedEvent& /*e*/) { ResetCombo(); }

void ComboSystem::ResetCombo() {
  eng::Tweens::Kill(this);
  // Set through the setter, so the event goes out even when the multiplier was already 1.
  CurrentCombo(1);
  if (OnComboDurationChange.listenerCount() > 0) OnComboDurationChange.Invoke(0);
}

void ComboSystem::IncreseCombo() {
  CurrentCombo(currentCombo + 1);
  StartComboDuration();
}

void ComboSystem::StartComboDuration() {
  // Two countdowns must not overlap, or the older one would reset a combo that was just raised.
  eng::Tweens::Kill(this);
  // The window calls back into this system, so it dies with it.
  eng::Ref<ComboSystem> self(this);
  eng::Tweens::Float(1, 0, VelkConstants::COMBO_DURATION,
                     [self](float remaining) {
                       if (self) self->ComboChangeAction(remaining);
                     })
      .SetEase(eng::Ease::Linear)
      .SetId(this)
      .SetLink([self] { return static_cast<bool>(self); })
      .OnComplete([self] {
        if (self) self->ResetCombo();
      });
}

void ComboSystem::ComboChangeAction(float remaining) { OnComboDurationChange.Invoke(remaining); }

}  // namespace VelkGames::MatchGame::Systems
