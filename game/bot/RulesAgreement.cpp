/*
 * Checks the rule model against the real board by playing the same moves on both. Each sequence
 * starts a new BoardSession and a new RuleState, compares them at the start, and then compares
 * them again after each move. Moves come from stored taps, or are drawn at random from those the
 * model holds open. CompareWithBoard returns the first difference as text, empty when both agree,
 * and a sequence ends at its first disagreement.
 */
#include "game/bot/RulesAgreement.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <fmt/format.h>

#include "game/bot/TapSequence.h"
#include "game/puzzle/blocks/Block.h"
#include "game/puzzle/screws/Screw.h"
#include "game/puzzle/screws/Slot.h"

namespace VelkGames::Tavron::Bot {

namespace {

using Rules::PlateState;
using Rules::RuleBoard;
using Rules::RuleMove;
using Rules::RuleOutcome;
using Rules::RuleState;

// Where a waiting plate rests may differ by a physics step's rounding.
constexpr double kRestTolerance = 0.02;

const char* PlateStateName(PlateState state) {
  switch (state) {
    case PlateState::Pinned: return "pinned";
    case PlateState::Waiting: return "waiting";
    case PlateState::Out: return "out";
  }
  return "?";
}

// A loss by the clock comes out as Playing, like an open board. CheckAgreement therefore leaves a
// sequence that ran out of time before it compares outcomes.
RuleOutcome BoardOutcome(Outcome outcome) {
  switch (outcome) {
    case Outcome::Won: return RuleOutcome::Won;
    case Outcome::FailedOutOfSpace: return RuleOutcome::FailedOutOfSpace;
    default: return RuleOutcome::Playing;
  }
}

// The word for an empty hole must match the one CompareWithBoard uses for the board's side, since
// the two are compared as text. NO_SCREW is tested first because it must not be used as an index.
std::string ScrewName(const RuleBoard& board, std::uint8_t screw) {
  return screw == Rules::NO_SCREW ? std::string("none") : board.screws()[screw].name;
}

std::string DescribeMoves(const std::vector<HoleMove>& moves) {
  std::string text;
  for (const auto& move : moves) text += (text.empty() ? "" : ", ") + move.from + "->" + move.to;
  return text.empty() ? "none" : text;
}

// Both lists are sorted by the same order, which the equality test and set_difference rely on. If
// the model has A->B and A->C and the board has A->B, the text names A->C for the model and "none"
// for the board.
std::string CompareMoves(const RuleBoard& board, const RuleState& state, const BoardSession& session) {
  std::vector<RuleMove> ruleMoves;
  board.Moves(state, ruleMoves);
  std::vector<HoleMove> model, real = session.probe().Moves();
  for (const RuleMove& move : ruleMoves) model.push_back(ToHoleMove(board, move));
  const auto byNames = [](const HoleMove& a, const HoleMove& b) { return std::tie(a.from, a.to) < std::tie(b.from, b.to); };
  std::sort(model.begin(), model.end(), byNames);
  std::sort(real.begin(), real.end(), byNames);
  if (model == real) return {};
  std::vector<HoleMove> onlyModel, onlyReal;
  std::set_difference(model.begin(), model.end(), real.begin(), real.end(), std::back_inserter(onlyModel), byNames);
  std::set_difference(real.begin(), real.end(), model.begin(), model.end(), std::back_inserter(onlyReal), byNames);
  return fmt::format("open moves differ: only the model has {}; only the board has {}", DescribeMoves(onlyModel),
                     DescribeMoves(onlyReal));
}

}  // namespace

// Both indices must lie within the board's holes; nothing is checked here.
HoleMove ToHoleMove(const RuleBoard& board, RuleMove move) {
  return {board.holes()[move.from].name, board.holes()[move.to].name};
}

// Leaves `out` untouched when either name is unknown to the model, so the caller must set its own
// value then.
bool ToRuleMove(const RuleBoard& board, const HoleMove& move, RuleMove& out) {
  const int from = board.FindHole(move.from), to = board.FindHole(move.to);
  if (from < 0 || to < 0) return false;
  out = {static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to)};
  return true;
}

// Goes from screws to plates, outcome, ice and open moves, and stops at the first difference. The
// board should be at rest, as a plate still on its way would show a false offset.
std::string CompareWithBoard(const RuleBoard& board, const RuleState& state, const BoardSession& session) {
  const BoardProbe& probe = session.probe();
  for (size_t h = 0; h < board.holes().size(); ++h) {
    const auto& hole = board.holes()[h];
    const Screws::Slot* slot = probe.Hole(hole.name);
    // Screws are compared by name, so two untied screws that changed places count as a difference.
    const std::string real = slot && slot->Screw() ? BoardProbe::NameOf(slot->Screw()) : "none";
    const std::string model = ScrewName(board, state.screwIn[h]);
    if (real != model) return fmt::format("hole {}: model has screw {}, board has {}", hole.name, model, real);
  }
  for (size_t p = 0; p < board.plates().size(); ++p) {
    const auto& plate = board.plates()[p];
    const Blocks::Block* block = probe.Plate(plate.name);
    // A plate that left is switched off, not destroyed, so being inactive counts as out. This is
    // settled before Moving is asked, which also keeps a null block from being used.
    const bool gone = !block || !block->gameObject()->activeInHierarchy();
    const PlateState real = gone ? PlateState::Out : block->Moving() ? PlateState::Waiting : PlateState::Pinned;
    if (real != state.plate[p])
      return fmt::format("plate {}: model {}, board {}", plate.name, PlateStateName(state.plate[p]), PlateStateName(real));
    if (real != PlateState::Waiting) continue;
    const eng::Vector3 at = block->transform()->position();
    // Projects the plate's shift from its starting centre onto its direction. With centre (1, 2),
    // direction (0, -1) and position (1, 1.5) this gives 0.5; a model offset of 0.51 still passes,
    // being 0.01 away.
    const double slid = glm::dot(Rules::Point(at.x, at.y) - plate.centre, plate.direction);
    if (std::fabs(slid - state.offset[p]) > kRestTolerance)
      return fmt::format("plate {} waits {:.3f} along its way on the model, {:.3f} on the board", plate.name,
                         state.offset[p], slid);
  }
  const RuleOutcome outcome = BoardOutcome(session.outcome());
  if (outcome != state.outcome) {
    // An outcome can hang on whether a hole is free, so the message also lists the holes whose
    // availability differs.
    std::string holes;
    for (size_t h = 0; h < board.holes().size(); ++h) {
      const Screws::Slot* slot = probe.Hole(board.holes()[h].name);
      if (slot && slot->IsAvailable() != state.Available(static_cast<int>(h)))
        holes += fmt::format("; hole {} is {} on the model", board.holes()[h].name,
                             state.Available(static_cast<int>(h)) ? "available" : "not available");
    }
    return fmt::format("outcome: model {}, board {}{}", Rules::RuleOutcomeName(state.outcome), OutcomeName(session.outcome()), holes);
  }

  const std::vector<int> ice = probe.IceBroken();
  for (size_t i = 0; i < board.icePieces().size(); ++i) {
    // A sheet the board does not list gets -1, which no real count can equal, so it is reported
    // and not read out of range.
    const int real = i < ice.size() ? ice[i] : -1;
    const int model = board.IceBroken(state, static_cast<int>(i));
    if (real != model) return fmt::format("ice {}: model has {} pieces broken, board {}", i, model, real);
  }
  // A decided board takes no more moves, whatever its holes would take.
  return state.decided() ? std::string() : CompareMoves(board, state, session);
}

AgreementReport CheckAgreement(HeadlessGame& game, const Levels::LevelFile& level, const RuleBoard& board,
                               const std::vector<std::string>* storedTaps, const AgreementOptions& options) {
  AgreementReport report;
  // One generator serves all the random sequences, so a later one depends on the draws before it.
  // To replay it alone, use the taps given in its report.
  std::mt19937 random(options.seed);
  std::vector<RuleMove> open;

  // One sequence on both; `next` picks the next move, or returns false when the sequence ends.
  const auto play = [&](const std::string& label, auto&& next) {
    ++report.sequences;
    BoardSession session(game, level);
    RuleState state = board.Initial();
    if (std::string difference = CompareWithBoard(board, state, session); !difference.empty()) {
      report.disagreements.push_back(fmt::format("{}: {}, at the start: {}", level.id, label, difference));
      return;
    }
    RuleMove move;
    std::vector<HoleMove> played;
    for (int made = 1; !state.decided() && next(state, move); ++made) {
      // A stored tap on a name the model lacks arrives as NO_HOLE; it is shown as "?" because
      // ToHoleMove would index past the holes.
      const bool known = move.from < board.holes().size() && move.to < board.holes().size();
      const HoleMove named = known ? ToHoleMove(board, move) : HoleMove{"?", "?"};
      played.push_back(named);
      // Names the move, and the taps that lead there for replaying them with the level tools.
      const auto where = [&] {
        return fmt::format("{}: {}, move {} ({} -> {}) after taps {}", level.id, label, made, named.from, named.to,
                           FormatTapSequence(TapsOf(played)));
      };
      if (!board.Allows(state, move)) {
        report.disagreements.push_back(where() + ": the model does not allow it");
        return;
      }
      board.Apply(state, move);
      if (!session.PlayQuickly(named)) {
        report.disagreements.push_back(where() + ": the board did not carry it out");
        return;
      }
      ++report.movesCompared;
      // The model has no clock, so a loss by time is counted apart and ends the sequence without a
      // disagreement.
      if (session.outcome() == Outcome::FailedOutOfTime) {
        ++report.outOfTime;
        return;
      }
      if (std::string difference = CompareWithBoard(board, state, session); !difference.empty()) {
        report.disagreements.push_back(where() + ": " + difference);
        return;
      }
    }
  };

  if (storedTaps) {
    size_t tap = 0;
    play("stored solution", [&](const RuleState&, RuleMove& move) {
      // Taps are taken in pairs, lift then drive, and a last one without a partner is dropped:
      // five taps make two moves.
      if (tap + 2 > storedTaps->size()) return false;
      const HoleMove named{(*storedTaps)[tap], (*storedTaps)[tap + 1]};
      tap += 2;
      if (!ToRuleMove(board, named, move)) move = {Rules::NO_HOLE, Rules::NO_HOLE};
      return true;
    });
  }
  for (int s = 0; s < options.sequences; ++s) {
    int made = 0;
    play(fmt::format("random sequence {} of seed {}", s + 1, options.seed), [&](const RuleState& state, RuleMove& move) {
      // Counts calls, so with maxMoves at 3 the calls that see 0, 1 and 2 give moves and the
      // fourth ends the sequence.
      if (made++ >= options.maxMoves) return false;
      board.Moves(state, open);
      if (open.empty()) return false;
      // The range includes both ends, hence size - 1; the empty list had to be turned away first,
      // or this would wrap round to a huge number.
      move = open[std::uniform_int_distribution<size_t>(0, open.size() - 1)(random)];
      return true;
    });
  }
  return report;
}

}  // namespace VelkGames::Tavron::Bot
