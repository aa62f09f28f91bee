#pragma once
// The guided tap hand of the teaching levels: on a board whose level file asks for it, the
// tap hand walks a new player through the level's stored solution, one move at a time (the
// screw to lift, then the hole to drive it into). It moves on as the player follows it and
// goes for the rest of the attempt as soon as the player makes a move of their own (or takes
// one back), and when the level is won or lost. The player's Hints switch turns it off.
//
// Where the player is on the line is read from the board's move history, so it is right
// whatever order the board's events come in. On a new player's first level the swipe hand
// goes first: the guide waits until the level is being played.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/flow/levels/LevelEvents.h"

namespace VelkGames::Tavron::Undo {
class MoveHistory;
}
namespace VelkGames::Tavron::Board {
class BoardIndex;
}

namespace VelkGames::Tavron::Help {

class MoveHand;

class GuidedTaps : public eng::Component {
 public:
  enum class Phase {
    Off,      // no level, or a level that asks for no guide
    Waiting,  // the level is loaded; waiting for its board and for the player to be able to play
    Guiding,  // the hand shows the next move of the stored solution
    Done,     // the player strayed, or the level ended: no guide for the rest of the attempt
  };

  // Set by the template.
  eng::Ref<MoveHand> hand;

  Phase CurrentPhase() const { return phase; }
  // The index of the move on show (0 for the first) while guiding.
  int MoveShown() const { return shownMove; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void OnLevelLoadedEvent(const Systems::Levels::Events::LevelLoadedEvent& e);
  void OnLevelUnloadedEvent(const Systems::Levels::Events::LevelUnloadedEvent& e);
  bool FindGuidedBoard();
  bool PlayerCanPlay() const;
  void Guide();
  // The number of the solution's moves the player has made, or -1 once they left it.
  int MovesFollowed() const;
  void ShowMove(int move);
  void HideHand();
  void Finish();

  Phase phase = Phase::Off;
  eng::Ref<Undo::MoveHistory> history;
  eng::Ref<Board::BoardIndex> board;
  std::vector<std::string> guide;
  int shownMove = -1;
};

}  // namespace VelkGames::Tavron::Help
