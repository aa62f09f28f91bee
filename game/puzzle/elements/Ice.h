#pragma once
// A sheet of ice made of pieces: every screw driven into any hole breaks the next piece, and
// a second after the last one breaks the sheet is gone. The ice's object carries a collider,
// switched off when the last piece breaks.
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "game/puzzle/screws/ScrewEvents.h"

namespace VelkGames::Tavron::LevelElements {

class Ice : public eng::Component {
 public:
  static constexpr float VANISH_DELAY = 1.0f;  // seconds of game time after the last piece

  // Set by the level's author: the pieces in the order they break, and each one's break
  // effect at the same index.
  std::vector<eng::Ref<eng::GameObject>> pieces;
  std::vector<eng::Ref<eng::GameObject>> particles;

  int CurrentIndex() const { return currentIndex; }
  bool IsBroken() const { return currentIndex >= static_cast<int>(pieces.size()); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnScrewSetToSlotEvent(const Screws::ScrewSetToSlotEvent& e);
  void BreakNextPiece();
  eng::Routine VanishAfterDelay();

  int currentIndex = 0;
};

}  // namespace VelkGames::Tavron::LevelElements
