#pragma once
// Where the game asks for interstitials: only on the load that follows a won level (never
// after a loss, never in the middle of play), and only once the player has reached the
// configured first level, so a new player's first levels are free of them. The bridge then
// holds its own rules (the time since the last ad, its start level, a ready ad) and drops
// a request that fails them: a player who never sees an ad is never kept waiting for one.
// The bridge's frequency is taken from the remote configuration when this starts.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/flow/levels/LevelEvents.h"
#include "game/flow/states/GameStateEvents.h"

namespace VelkGames::Systems::Framework {

class InterstitialPlacement : public eng::Component {
 public:
  // Requests sent so far (for the players' and the tests' sake: what was asked, not shown).
  int Requests() const { return requests; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnGameWon(const GameStates::Events::GameWonEvent& e);
  void OnLevelLoaded(const Levels::Events::LevelLoadedEvent& e);
  // A frame later, so the bridge has taken in the new level's numbers first.
  eng::Routine AskNextFrame();

  bool wonSinceLastLoad = false;
  int requests = 0;
};

}  // namespace VelkGames::Systems::Framework
