#pragma once
// The rules of one board as plain data: holes, screws, plates, layers, ropes and ice, with
// what every move leads to once the board has come to rest. It is worked out once from a
// level file with the board builder's own outlines, convex pieces and sizes; after that a
// move touches no engine object, runs no physics and allocates nothing.
//
//   RuleBoardBuild built = RuleBoard::Build(level);
//   if (!built.ok()) ...built.error names what the model cannot take...
//   RuleState state = built.board->Initial();
//   built.board->Moves(state, moves);           // every move the board would carry out
//   built.board->Apply(state, moves.front());   // the board after it, at rest
//
// A state is a fixed-size value (cheap to copy); Key() gives the few bytes that decide a
// state's future, for telling states apart in a search.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/puzzle/levelfile/LevelFile.h"
#include "game/puzzle/rules/SweepGeometry.h"

namespace VelkGames::Tavron::Rules {

inline constexpr int MAX_HOLES = 128;
inline constexpr int MAX_SCREWS = 127;
inline constexpr int MAX_PLATES = 48;
inline constexpr std::uint8_t NO_SCREW = 0xFF;
inline constexpr std::uint8_t NO_HOLE = 0xFF;

enum class PlateState : std::uint8_t { Pinned, Waiting, Out };
enum class RuleOutcome : std::uint8_t { Playing, Won, FailedOutOfSpace };
const char* RuleOutcomeName(RuleOutcome outcome);  // "playing", "won", "failed_out_of_space"

// Lift the screw in hole `from`, drive it into hole `to` (holes by their index in the file).
struct RuleMove {
  std::uint8_t from = 0;
  std::uint8_t to = 0;
  bool operator==(const RuleMove&) const = default;
};

struct RuleState {
  std::array<std::uint8_t, MAX_HOLES> screwIn{};  // by hole: the screw's index, or NO_SCREW
  std::array<std::uint8_t, MAX_SCREWS> holeOf{};  // by screw: its hole
  std::array<PlateState, MAX_PLATES> plate{};
  std::array<float, MAX_PLATES> offset{};  // how far a waiting plate has slid from where it began
  std::array<std::uint64_t, 2> available{};  // by hole: can take a screw now
  std::array<std::uint64_t, 2> empty{};      // by hole: holds no screw
  std::uint32_t placements = 0;              // screws driven into holes so far (ice breaks by them)
  RuleOutcome outcome = RuleOutcome::Playing;

  bool Available(int hole) const { return (available[hole >> 6] >> (hole & 63)) & 1u; }
  bool decided() const { return outcome != RuleOutcome::Playing; }
};

// The most bytes Key() writes.
inline constexpr int MAX_KEY_BYTES = MAX_HOLES + 3 * MAX_PLATES;

class RuleBoard;
struct RuleBoardBuild {
  std::shared_ptr<const RuleBoard> board;
  std::string error;  // why the model cannot take the board; empty when it could
  bool ok() const { return board != nullptr; }
};

class RuleBoard {
 public:
  struct Hole {
    std::string name;
    Point position{0};
    int plate = -1;  // the plate whose hole it is at the start, or -1 for a board hole
  };
  struct Screw {
    std::string name;
    int hole = -1;     // where it starts
    int partner = -1;  // the screw tied to it, or -1
    float ropeLength = 0;
    int pair = -1;  // which rope, counted from 0, for both ends
  };
  struct Plate {
    std::string name;
    int layer = 0;
    Point direction{0, 1};
    Point centre{0};  // where the block's own position is: its outline's box centre
    std::vector<ConvexPiece> pieces;  // where it starts, in board space
    std::vector<int> holes;           // its own holes
    std::vector<ContactSpan> exits;   // where along its line it lies in an exit's trigger
    double step = 0;                  // how far it slides in one physics step
  };
  // One piece of a sliding plate against a screw in a hole, or against a piece of a plate
  // where it starts: how far the plate slides before they touch, and how far ahead of the
  // plate's position the touch lies then (a touch that is not ahead of it does not stop it).
  struct Contact {
    double at = kNever;
    double ahead = 0;
    int piece = 0;  // of the sliding plate
    int plate = -1;  // the plate touched, or -1 for a screw
    // Whether it stops a plate that has slid `from`: the plate glides up to it and keeps a gap,
    // so the touch must stay ahead of the plate until then.
    bool Stops(double from) const;
  };
  // Where a plate covers a hole against a screw going in: while it has slid more than `from`
  // and less than `to`.
  struct Cover {
    int plate = 0;
    double from = 0, to = 0;
  };

  static RuleBoardBuild Build(const Levels::LevelFile& level);

  RuleState Initial() const { return initial_; }
  // Every move the board would carry out in `state`: a screw to an available hole, within
  // its rope's reach when it is tied. Ordered by the hole it leaves, then the hole it enters.
  // Empty once the level is decided.
  void Moves(const RuleState& state, std::vector<RuleMove>& out) const;
  // Whether the board carries out `move` in `state` (Moves() holds it).
  bool Allows(const RuleState& state, RuleMove move) const;
  // Makes the move and lets the board come to rest: plates released, slid to where they wait
  // or gone, holes freed or covered, ice broken, the outcome. The move must be allowed.
  void Apply(RuleState& state, RuleMove move) const;
  // Whether the player's move `made` can be taken back: its screw still sits in `made.to`,
  // and `made.from` is free and can take a screw (no plate lies across it).
  bool CanUndo(const RuleState& state, RuleMove made) const;
  // Takes `made` back as the game's undo does: the screw returns from `made.to` to
  // `made.from`, which is no placement (no ice breaks); plates the move released stay
  // released or gone; then the board comes to rest. CanUndo() must hold.
  void Undo(RuleState& state, RuleMove made) const;

  // Writes the bytes that decide the state's future (what each hole holds, untied screws
  // alike and the two screws of a rope alike; each plate pinned, gone, or where it waits);
  // returns how many. Ice is left out: it only breaks and stops nothing.
  int Key(const RuleState& state, std::uint8_t* out) const;
  // Whether a screw in the hole keeps a plate pinned.
  bool Pinning(const RuleState& state, int hole) const;
  // Screws pinning nothing that stand in the way of a plate on the board: each must move
  // before that plate can leave. `surely` leaves out the plates that may slip past a screw
  // (one that meets something behind its position slides on through it, and perhaps
  // through a screw just beyond), so that the count never overstates.
  int ScrewsInTheWay(const RuleState& state, bool surely) const;
  // A lower bound on the moves still needed: every screw pinning a plate, and every other
  // screw surely in a plate's way, must be moved once; a board with plates left needs one
  // move at least.
  int MovesAtLeast(const RuleState& state) const;
  // A rougher guess that may overstate: the screws pinning plates (those of a plate nearly
  // free a little more), the plates waiting and the screws in a plate's way.
  double WorkLeft(const RuleState& state) const;

  // A state in few bytes, for keeping many: what each hole holds, the plates, the ice.
  int PackedSize() const { return holeCount_ + 5 * plateCount_ + 4 + static_cast<int>(sizeof(RuleState::available)) + 1; }
  void Pack(const RuleState& state, std::uint8_t* out) const;
  void Unpack(const std::uint8_t* in, RuleState& state) const;

  // How many pieces of ice sheet `sheet` have broken.
  int IceBroken(const RuleState& state, int sheet) const;

  int FindHole(std::string_view name) const;  // -1 when there is none
  const Levels::LevelFile& level() const { return *level_; }
  const std::vector<Hole>& holes() const { return holes_; }
  const std::vector<Screw>& screws() const { return screws_; }
  const std::vector<Plate>& plates() const { return plates_; }
  const std::vector<int>& icePieces() const { return icePieces_; }

 private:
  struct Run {  // a run of entries in contacts_
    int first = 0, count = 0;
  };
  RuleBoard() = default;
  void BuildContacts();
  void BuildCovers();
  void BuildBlockers();
  void BuildCrossings();
  // The nearest touch ahead of `from`, and the nearest of those that stop the plate.
  struct Nearest {
    Contact any, stopping;
    void Take(const Contact& c, double from);
  };
  Nearest NearestContacts(const RuleState& state, int plate, double from) const;
  void PlateContacts(const RuleState& state, int moving, int other, double from, Nearest& nearest) const;
  bool OnBoard(const RuleState& state, int plate) const { return state.plate[plate] != PlateState::Out; }
  // `touched`: a bit for each plate the move may have set going (by plate index).
  void Settle(RuleState& state, std::uint64_t touched) const;
  // Plates slide one after another, each to where it rests or out; returns a bit for each
  // plate that moved, and keeps where it was in `startedAt` (by plate) when given.
  std::uint64_t SettleInTurn(RuleState& state, std::uint64_t touched, float* startedAt) const;
  bool SlideOn(RuleState& state, int plate) const;
  // Plates slide at once, a physics step at a time, each seeing the others where they were
  // at the start of the step, until the ways of those still sliding no longer meet.
  void SettleInSteps(RuleState& state) const;
  // Moves a waiting plate one physics step on from where `before` has it; tells whether it
  // moved and whether a plate stopped it.
  struct Step {
    bool moved = false, byPlate = false;
  };
  Step StepOn(const RuleState& before, RuleState& after, int plate) const;
  // Whether the ways of two plates meet: plate `p` sliding from a0 to a1 while plate `o`
  // slides from b0 to b1 (in any order and at any pace).
  bool WaysMeet(int p, double a0, double a1, int o, double b0, double b1) const;
  // The way of a plate that may go on sliding, as WaysMeet takes it: from a little behind
  // `from` (it may back off) to where it is surely gone; or only the gap ahead of it.
  double WayStart(double from) const;
  double WayEnd(int plate, double from, bool mayGoOn) const;
  // Whether released plate `plate` is stopped by plate `on` where it waits.
  bool WaitsOn(const RuleState& state, int plate, int on) const;
  // Whether the plate passes into an exit while it slides from `from` to `to` (either way:
  // a plate that backs off from what it touched may back into an exit behind it).
  bool ReachesExit(int plate, double from, double to) const;
  void Refresh(RuleState& state) const;
  void FindEmpty(RuleState& state) const;
  bool Covered(const RuleState& state, int hole) const;
  bool WithinRope(const RuleState& state, int screw, int hole) const;
  void MoveScrew(RuleState& state, RuleMove move) const;

  std::shared_ptr<const Levels::LevelFile> level_;
  int holeCount_ = 0;
  int plateCount_ = 0;
  std::vector<Hole> holes_;
  std::vector<Screw> screws_;
  std::vector<Plate> plates_;
  std::vector<int> icePieces_;           // by built sheet of ice
  std::vector<Contact> contacts_;        // the runs below point into it
  std::vector<Run> screwContacts_;       // by plate, then hole
  std::vector<Run> plateContacts_;       // by sliding plate, then plate where it starts
  std::vector<std::vector<Cover>> covers_;  // by hole
  std::vector<float> holeDistances_;     // by hole, then hole
  // By plate, then hole: a screw in the hole keeps the plate from leaving while the plate
  // has slid no farther than this (it stands ahead of the plate, short of any exit); -inf
  // where it never does.
  std::vector<double> blocksUntil_;
  // By plate: the holes where a screw would stand in its way from where it starts, and
  // those where one might at all.
  using HoleSet = std::array<std::uint64_t, 2>;  // a bit by hole
  std::vector<HoleSet> inTheWayAtStart_, everInTheWay_;
  std::vector<HoleSet> ownHoles_;  // by plate: its own holes
  std::vector<HoleSet> mayCover_;  // by plate: the board holes it may come to lie over
  std::vector<std::uint8_t> screwKey_;  // by screw: how Key() writes it
  std::vector<std::uint64_t> platesMeeting_;  // by hole: a bit for each plate a screw there would meet
  std::vector<bool> surelyStopped_;  // by plate: whatever it meets, it meets ahead of its position
  // By plate: the plates of its layer, going another way, whose ways may ever meet its own;
  // which of two such plates gets somewhere first can decide where both end.
  std::vector<std::uint64_t> crossing_;
  std::vector<double> goneAt_;  // by plate: how far it has slid once it is surely out
  RuleState initial_;
};

}  // namespace VelkGames::Tavron::Rules
