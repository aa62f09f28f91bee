#pragma once
// The combo multiplier: each scoring move raises it by one and opens a one-second window;
// a raise inside the window opens it again, and when the window runs out (or a level loads,
// or the system is enabled) the multiplier falls back to 1. Every change goes out as
// ComboMultiplierChangeEvent; the window's remaining fraction, 1 down to 0, goes to
// OnComboDurationChange at every step. Nothing in this game raises it yet.
#include "engine/ui/ListenerList.h"
#include "game/flow/levels/LevelEvents.h"
#include "game/framework/BaseSystem.h"

namespace VelkGames::MatchGame::Systems {

class ComboSystem final : public ::VelkGames::Systems::BaseSystem<ComboSystem> {
 public:
  // The remaining fraction of the combo window; 0 when the combo resets.
  eng::ListenerList<float> OnComboDurationChange;

  int CurrentCombo() const { return currentCombo; }

  void IncreseCombo();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Stores the value and sends it, changed or not.
  void CurrentCombo(int value);
  void ResetCombo();
  void StartComboDuration();
  void ComboChangeAction(float remaining);
  void OnLevelLoadedEvent(const ::VelkGames::Systems::Levels::Events::LevelLoadedEvent& e);

  int currentCombo = 1;
};

}  // namespace VelkGames::MatchGame::Systems
