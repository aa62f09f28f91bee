#pragma once
// Holds the rule model to the real board: the same moves are made on both, and after every
// move the two must agree on which screw is in which hole, which plates are pinned, waiting
// (and where) or gone, how much of each sheet of ice is broken, the outcome, and which moves
// the board would carry out next. The model is only trusted where this has held.
#include <cstdint>
#include <string>
#include <vector>

#include "game/bot/BoardSession.h"
#include "game/bot/HeadlessGame.h"
#include "game/puzzle/rules/RuleBoard.h"

namespace VelkGames::Tavron::Bot {

// The model's move as the board's holes are named.
HoleMove ToHoleMove(const Rules::RuleBoard& board, Rules::RuleMove move);
// False when a hole is unknown to the model.
bool ToRuleMove(const Rules::RuleBoard& board, const HoleMove& move, Rules::RuleMove& out);

// The first difference between the model's state and the board's, or an empty text.
std::string CompareWithBoard(const Rules::RuleBoard& board, const Rules::RuleState& state, const BoardSession& session);

struct AgreementOptions {
  int sequences = 20;  // random move sequences per level, besides the stored solution
  int maxMoves = 40;   // moves per random sequence at most
  std::uint32_t seed = 1;
};

struct AgreementReport {
  long sequences = 0;       // played on both, the stored solution among them
  long movesCompared = 0;
  long outOfTime = 0;       // sequences the real board's clock ended (the model has no clock)
  std::vector<std::string> disagreements;  // "<level>: <sequence>, move <n> (<from> -> <to>): <difference>"
};

// Plays the stored solution (when given) and `options.sequences` random sequences of the
// model's moves on both the model and fresh real boards, comparing after every move. A
// sequence stops at its first disagreement.
AgreementReport CheckAgreement(HeadlessGame& game, const Levels::LevelFile& level, const Rules::RuleBoard& board,
                               const std::vector<std::string>* storedTaps, const AgreementOptions& options);

}  // namespace VelkGames::Tavron::Bot
