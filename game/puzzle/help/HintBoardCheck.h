#pragma once
// Whether the hint's position on the rule model is the one on the live board: the same screw
// in every hole and the same plates gone. A board played faster than it settles may have
// gone another way than the model, and then the hint cannot follow it.
#include "game/puzzle/rules/RuleBoard.h"

namespace VelkGames::Tavron::Board {
class BoardIndex;
}

namespace VelkGames::Tavron::Help {

bool ModelMatchesBoard(const Rules::RuleBoard& model, const Rules::RuleState& state, const Board::BoardIndex& index);

}  // namespace VelkGames::Tavron::Help
