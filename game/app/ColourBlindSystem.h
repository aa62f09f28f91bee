#pragma once
// The player's colour-blind switch: when on, every plate wears a pattern of its colour and a
// screw of a plate's colour carries the same mark, so no plate needs telling apart by hue.
// Off at first (the plain look is the game's own); saved. The board's patterns follow it
// at once, on the board in play too.
#include "game/framework/BaseSystem.h"
#include "game/save/SavedMembers.h"

namespace VelkGames::Systems::Accessibility {

class ColourBlindSystem final : public BaseSystem<ColourBlindSystem> {
 public:
  static constexpr const char* PATTERNS_KEY = "Velk.ColourBlind.Patterns";

  bool PatternsOn() const { return patternsOn; }
  // Flips the switch; returns the new value.
  bool TogglePatterns() { return patternsOn = !patternsOn; }
  void SetPatterns(bool on) { patternsOn = on; }

  void Initialize() override;
  void SetDefaults() override { patternsOn = false; }
  void DeclareSaved(Save::SavedMembers& saved) override { saved.SavedAs(PATTERNS_KEY, patternsOn); }

 private:
  bool patternsOn = false;
};

}  // namespace VelkGames::Systems::Accessibility
