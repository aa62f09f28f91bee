#include "game/puzzle/rules/RuleBoard.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "game/puzzle/board/BoardDimensions.h"
#include "game/puzzle/board/ConvexPieces.h"
#include "game/puzzle/levelfile/PlateGeometry.h"

namespace VelkGames::Tavron::Rules {

namespace Dim = Board::BoardDimensions;
using Levels::LevelFile;

namespace {

// The gap a plate keeps to what stops it.
constexpr double kTouchOffset = Dim::TOUCH_OFFSET;
// What a plate's hole probe looks for around a board hole: any plate within this radius.
constexpr double kHoleProbeRadius = 0.05;
// A plate that already overlaps a screw or plate by more than this where its sweep starts
// passes through it: the sweep leaves out what it starts inside.
constexpr double kPassThrough = 0.001;
// Touches closer together than this are equally near, as the sweep measures them.
constexpr double kEquallyNear = 0.002;
// The physics step in seconds: a plate sliding freely moves its speed times this each step.
constexpr double kFixedStep = 0.02;
// Offsets closer than this are the same place.
constexpr double kSamePlace = 1e-5;
// A touch this near a plate's position along its way is level with it, as the board's plate
// takes it (Block::LEVEL).
constexpr double kLevel = 1e-4;

Point ToPoint(Levels::BoardPoint p) { return {p.x, p.y}; }

Point BoxCentre(const Levels::Polygon& outline) {
  Levels::BoardPoint low = outline.front(), high = outline.front();
  for (const auto& p : outline) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  return ToPoint((low + high) * 0.5f);
}

ConvexPiece ToPiece(const Levels::Polygon& polygon) {
  ConvexPiece piece;
  for (const auto& p : polygon) piece.push_back(ToPoint(p));
  return piece;
}

// The trigger of an exit: a little smaller than its box, so a plate that only grazes it passes.
ConvexPiece ExitTrigger(const Levels::LevelExit& exit) {
  const Point centre = ToPoint(exit.box.centre);
  const Point size = ToPoint(exit.box.size);
  const Point half = glm::max(size / 2.0, size - 2.0 * double(Levels::EXIT_OVERLAP)) / 2.0;
  return {centre + Point(-half.x, -half.y), centre + Point(half.x, -half.y), centre + Point(half.x, half.y),
          centre + Point(-half.x, half.y)};
}

template <class T>
std::unordered_map<std::string, int> IndexByName(const std::vector<T>& entries) {
  std::unordered_map<std::string, int> index;
  for (size_t i = 0; i < entries.size(); ++i) index[entries[i].name] = static_cast<int>(i);
  return index;
}

bool SameDirection(Point a, Point b) { return glm::length(a - b) < 1e-9; }

// The sweep takes the nearest touch only; of two at the same distance, the first piece's.
bool Nearer(const RuleBoard::Contact& a, const RuleBoard::Contact& b) {
  if (std::fabs(a.at - b.at) > 1e-9) return a.at < b.at;
  return a.piece < b.piece;
}

}  // namespace

const char* RuleOutcomeName(RuleOutcome outcome) {
  switch (outcome) {
    case RuleOutcome::Playing: return "playing";
    case RuleOutcome::Won: return "won";
    case RuleOutcome::FailedOutOfSpace: return "failed_out_of_space";
  }
  return "?";
}

RuleBoardBuild RuleBoard::Build(const LevelFile& level) {
  const auto refuse = [&level](const std::string& why) { return RuleBoardBuild{nullptr, level.id + ": " + why}; };
  if (level.holes.size() > MAX_HOLES)
    return refuse(fmt::format("{} holes; the rule model takes at most {}", level.holes.size(), MAX_HOLES));
  if (level.screws.size() > MAX_SCREWS)
    return refuse(fmt::format("{} screws; the rule model takes at most {}", level.screws.size(), MAX_SCREWS));
  if (level.plates.size() > MAX_PLATES)
    return refuse(fmt::format("{} plates; the rule model takes at most {}", level.plates.size(), MAX_PLATES));

  std::shared_ptr<RuleBoard> board(new RuleBoard());
  RuleBoard& b = *board;
  b.level_ = std::make_shared<const LevelFile>(level);
  b.holeCount_ = static_cast<int>(level.holes.size());
  b.plateCount_ = static_cast<int>(level.plates.size());

  for (const auto& hole : level.holes) b.holes_.push_back({hole.name, ToPoint(hole.position), -1});
  const auto holeIndex = IndexByName(b.holes_);

  for (const auto& plate : level.plates) {
    const Levels::Polygon outline = Levels::PlateOutline(plate);
    const float length = glm::length(plate.direction);
    if (outline.empty()) return refuse("plate \"" + plate.name + "\" has no valid shape");
    if (!(length > 1e-6f)) return refuse("plate \"" + plate.name + "\" has no direction");
    Plate made;
    made.name = plate.name;
    made.layer = plate.layer;
    made.direction = ToPoint(plate.direction / length);
    made.centre = BoxCentre(outline);
    made.step = plate.speed * kFixedStep;
    for (const auto& piece : Board::PlatePieces(plate)) made.pieces.push_back(ToPiece(piece));
    for (const auto& hole : plate.holes) {
      const auto found = holeIndex.find(hole.hole);
      if (found == holeIndex.end()) return refuse("plate \"" + plate.name + "\" names no hole \"" + hole.hole + "\"");
      made.holes.push_back(found->second);
    }
    for (const auto& exit : level.exits) {
      const ConvexPiece trigger = ExitTrigger(exit);
      for (const ConvexPiece& piece : made.pieces) {
        const ContactSpan span = PieceContact(piece, made.direction, trigger);
        if (!span.empty()) made.exits.push_back(span);
      }
    }
    const bool ahead = std::any_of(made.exits.begin(), made.exits.end(), [](const ContactSpan& span) { return span.exit > 0; });
    if (!ahead) return refuse("plate \"" + plate.name + "\" slides into no exit");
    b.plates_.push_back(std::move(made));
  }
  // A hole named by two plates belongs to the later one, as the board builder has it.
  for (size_t p = 0; p < b.plates_.size(); ++p)
    for (int hole : b.plates_[p].holes) b.holes_[static_cast<size_t>(hole)].plate = static_cast<int>(p);

  for (const auto& screw : level.screws) {
    const auto found = holeIndex.find(screw.hole);
    if (found == holeIndex.end()) return refuse("screw \"" + screw.name + "\" is in no hole \"" + screw.hole + "\"");
    b.screws_.push_back({screw.name, found->second, -1, 0, -1});
  }
  const auto screwIndex = IndexByName(b.screws_);
  int pairs = 0;
  for (const auto& rope : level.ropes) {
    const auto first = screwIndex.find(rope.firstScrew), second = screwIndex.find(rope.secondScrew);
    if (first == screwIndex.end() || second == screwIndex.end() || first->second == second->second)
      return refuse("a rope ties " + rope.firstScrew + " and " + rope.secondScrew + ", which are not two screws");
    for (const auto& [self, other] : {std::pair{first->second, second->second}, std::pair{second->second, first->second}}) {
      Screw& end = b.screws_[static_cast<size_t>(self)];
      if (end.partner >= 0) return refuse("screw \"" + end.name + "\" is on two ropes");
      end.partner = other;
      end.ropeLength = rope.length;
      end.pair = pairs;
    }
    ++pairs;
  }
  for (const auto& ice : level.ice)
    if (ice.area.size() >= 3) b.icePieces_.push_back(ice.pieces);

  for (const Screw& screw : b.screws_) b.screwKey_.push_back(static_cast<std::uint8_t>(2 + screw.pair));
  b.BuildContacts();
  b.BuildCovers();
  b.BuildBlockers();
  b.BuildCrossings();
  b.holeDistances_.resize(static_cast<size_t>(b.holeCount_ * b.holeCount_));
  for (int i = 0; i < b.holeCount_; ++i)
    for (int j = 0; j < b.holeCount_; ++j) {
      // In single precision, as the screw measures its rope in the world.
      const glm::vec2 from = level.holes[static_cast<size_t>(i)].position, to = level.holes[static_cast<size_t>(j)].position;
      b.holeDistances_[static_cast<size_t>(i * b.holeCount_ + j)] = glm::distance(from, to);
    }

  RuleState& start = b.initial_;
  start.screwIn.fill(NO_SCREW);
  start.holeOf.fill(NO_HOLE);
  start.plate.fill(PlateState::Out);
  for (int p = 0; p < b.plateCount_; ++p) start.plate[static_cast<size_t>(p)] = PlateState::Pinned;
  for (size_t s = 0; s < b.screws_.size(); ++s) {
    const int hole = b.screws_[s].hole;
    if (start.screwIn[static_cast<size_t>(hole)] != NO_SCREW)
      return refuse("hole \"" + b.holes_[static_cast<size_t>(hole)].name + "\" holds two screws");
    start.screwIn[static_cast<size_t>(hole)] = static_cast<std::uint8_t>(s);
    start.holeOf[s] = static_cast<std::uint8_t>(hole);
  }
  b.FindEmpty(start);
  b.Refresh(start);
  return {std::move(board), {}};
}

void RuleBoard::BuildContacts() {
  screwContacts_.assign(static_cast<size_t>(plateCount_ * holeCount_), {});
  platesMeeting_.assign(static_cast<size_t>(holeCount_), 0);
  plateContacts_.assign(static_cast<size_t>(plateCount_ * plateCount_), {});
  const auto record = [this](Run& run, std::vector<Contact>& found) {
    std::sort(found.begin(), found.end(), Nearer);
    run = {static_cast<int>(contacts_.size()), static_cast<int>(found.size())};
    contacts_.insert(contacts_.end(), found.begin(), found.end());
  };
  std::vector<Contact> found;
  for (int p = 0; p < plateCount_; ++p) {
    const Plate& plate = plates_[static_cast<size_t>(p)];
    for (int h = 0; h < holeCount_; ++h) {
      found.clear();
      const Point hole = holes_[static_cast<size_t>(h)].position;
      for (size_t k = 0; k < plate.pieces.size(); ++k) {
        const ConvexPiece& piece = plate.pieces[k];
        const ContactSpan span = DiscContact(piece, plate.direction, hole, Dim::SCREW_BODY_RADIUS);
        // A plate that only slides along a screw's body, never into it, passes it.
        if (span.empty() || span.grazing || span.exit <= 0) continue;
        // Where the piece touches the screw, seen from the plate's position when it rests
        // against it.
        const Point touch = NearestPointOn(piece, hole - span.enter * plate.direction);
        found.push_back({span.enter, glm::dot(touch - plate.centre, plate.direction), static_cast<int>(k)});
      }
      record(screwContacts_[static_cast<size_t>(p * holeCount_ + h)], found);
      if (!found.empty()) platesMeeting_[static_cast<size_t>(h)] |= std::uint64_t(1) << p;
    }
    for (int o = 0; o < plateCount_; ++o) {
      found.clear();
      const Plate& other = plates_[static_cast<size_t>(o)];
      if (o != p && other.layer == plate.layer)
        for (size_t k = 0; k < plate.pieces.size(); ++k)
          for (const ConvexPiece& obstacle : other.pieces) {
            const ConvexPiece& piece = plate.pieces[k];
            const ContactSpan span = PieceContact(piece, plate.direction, obstacle);
            // Plates that only pass each other's corners or slide along each other never meet.
            if (span.empty() || span.grazing || span.exit <= 0) continue;
            const Point touch = TouchPoint(piece, span.enter * plate.direction, obstacle, Point(0));
            found.push_back(
                {span.enter, glm::dot(touch - (plate.centre + span.enter * plate.direction), plate.direction), static_cast<int>(k)});
          }
      record(plateContacts_[static_cast<size_t>(p * plateCount_ + o)], found);
    }
  }
}

void RuleBoard::BuildCovers() {
  covers_.assign(static_cast<size_t>(holeCount_), {});
  mayCover_.assign(static_cast<size_t>(plateCount_), {0, 0});
  ownHoles_.assign(static_cast<size_t>(plateCount_), {0, 0});
  for (int h = 0; h < holeCount_; ++h)
    if (const int owner = holes_[static_cast<size_t>(h)].plate; owner >= 0)
      ownHoles_[static_cast<size_t>(owner)][static_cast<size_t>(h >> 6)] |= std::uint64_t(1) << (h & 63);
  for (int h = 0; h < holeCount_; ++h)
    for (int p = 0; p < plateCount_; ++p) {
      const Plate& plate = plates_[static_cast<size_t>(p)];
      for (const ConvexPiece& piece : plate.pieces) {
        const ContactSpan span = DiscContact(piece, plate.direction, holes_[static_cast<size_t>(h)].position, kHoleProbeRadius);
        if (!span.empty() && span.exit > 0) {
          covers_[static_cast<size_t>(h)].push_back({p, span.enter, span.exit});
          mayCover_[static_cast<size_t>(p)][static_cast<size_t>(h >> 6)] |= std::uint64_t(1) << (h & 63);
        }
      }
    }
}

namespace {

// Whether everything the plate meets as it slides, it meets ahead of its own position, so
// that whatever it touches stops it: each face it leads with lies ahead of the position.
// (A plate that meets something behind its position slides on through it, and may then
// pass through a screw just beyond.) Faces parallel to the way it goes only graze.
bool MeetsOnlyAhead(const RuleBoard::Plate& plate, double margin) {
  for (const ConvexPiece& piece : plate.pieces)
    for (size_t i = 0; i < piece.size(); ++i) {
      const Point a = piece[i], b = piece[(i + 1) % piece.size()];
      const Point normal = Point(b.y - a.y, a.x - b.x);
      const double length = glm::length(normal);
      if (length <= 0 || glm::dot(normal, plate.direction) <= 1e-6 * length) continue;
      if (glm::dot(a - plate.centre, plate.direction) <= margin || glm::dot(b - plate.centre, plate.direction) <= margin) return false;
    }
  return true;
}

}  // namespace

void RuleBoard::BuildBlockers() {
  blocksUntil_.assign(static_cast<size_t>(plateCount_ * holeCount_), -kNever);
  inTheWayAtStart_.assign(static_cast<size_t>(plateCount_), {0, 0});
  everInTheWay_.assign(static_cast<size_t>(plateCount_), {0, 0});
  surelyStopped_.clear();
  // Farthest a plate ever backs off from what it touches.
  constexpr double kBackOff = kTouchOffset + kPassThrough + kSamePlace;
  for (int p = 0; p < plateCount_; ++p) {
    const Plate& plate = plates_[static_cast<size_t>(p)];
    surelyStopped_.push_back(MeetsOnlyAhead(plate, kPassThrough));
    // The nearest exit it may reach, backing off into one behind it included.
    double exitAt = kNever;
    for (const ContactSpan& span : plate.exits)
      if (span.exit > -kBackOff) exitAt = std::min(exitAt, span.enter);
    for (int h = 0; h < holeCount_; ++h) {
      const Run run = screwContacts_[static_cast<size_t>(p * holeCount_ + h)];
      double& until = blocksUntil_[static_cast<size_t>(p * holeCount_ + h)];
      for (int i = run.first; i < run.first + run.count; ++i) {
        const Contact& c = contacts_[static_cast<size_t>(i)];
        // A touch ahead of its position stops it short of the screw, unless it has reached
        // into an exit before.
        if (c.ahead > kPassThrough && c.at - kTouchOffset + kSamePlace < exitAt) until = std::max(until, c.at + kPassThrough);
      }
      const std::uint64_t bit = std::uint64_t(1) << (h & 63);
      if (until > -kNever) everInTheWay_[static_cast<size_t>(p)][static_cast<size_t>(h >> 6)] |= bit;
      if (until >= 0) inTheWayAtStart_[static_cast<size_t>(p)][static_cast<size_t>(h >> 6)] |= bit;
    }
  }
}

bool RuleBoard::Covered(const RuleState& state, int hole) const {
  for (const Cover& cover : covers_[static_cast<size_t>(hole)]) {
    if (!OnBoard(state, cover.plate)) continue;
    const double at = state.offset[static_cast<size_t>(cover.plate)];
    if (cover.from < at && at < cover.to) return true;
  }
  return false;
}

void RuleBoard::Refresh(RuleState& state) const {
  const HoleSet& empty = state.empty;
  HoleSet pinnedHoles{0, 0}, coverable{0, 0};
  bool anyLeft = false;
  for (int p = 0; p < plateCount_; ++p) {
    const PlateState at = state.plate[static_cast<size_t>(p)];
    if (at == PlateState::Out) continue;
    anyLeft = true;
    for (size_t w = 0; w < 2; ++w) {
      if (at == PlateState::Pinned) pinnedHoles[w] |= ownHoles_[static_cast<size_t>(p)][w];
      coverable[w] |= mayCover_[static_cast<size_t>(p)][w];
    }
  }
  // A pinned plate's empty hole can always take a screw back; any other hole must be clear,
  // which only a plate that may lie over it can spoil.
  for (size_t w = 0; w < 2; ++w) {
    state.available[w] = empty[w] & (pinnedHoles[w] | ~coverable[w]);
    for (std::uint64_t bits = empty[w] & ~pinnedHoles[w] & coverable[w]; bits != 0; bits &= bits - 1) {
      const int h = static_cast<int>(w * 64) + std::countr_zero(bits);
      if (!Covered(state, h)) state.available[w] |= std::uint64_t(1) << (h & 63);
    }
  }
  if (!anyLeft) state.outcome = RuleOutcome::Won;
  else if (state.available[0] == 0 && state.available[1] == 0) state.outcome = RuleOutcome::FailedOutOfSpace;
  else state.outcome = RuleOutcome::Playing;
}

bool RuleBoard::Contact::Stops(double from) const {
  // The sweep sees the touch at its distance from the plate, ahead of the touch point; one
  // level with the plate's position does not stop it.
  return ahead + std::min(at - from, kTouchOffset) > kLevel;
}

void RuleBoard::Nearest::Take(const Contact& c, double from) {
  if (Nearer(c, any)) any = c;
  if (c.Stops(from) && Nearer(c, stopping)) stopping = c;
}

void RuleBoard::PlateContacts(const RuleState& state, int moving, int other, double from, Nearest& nearest) const {
  const Plate& plate = plates_[static_cast<size_t>(moving)];
  const Plate& obstacle = plates_[static_cast<size_t>(other)];
  const double shift = state.plate[static_cast<size_t>(other)] == PlateState::Pinned ? 0.0 : state.offset[static_cast<size_t>(other)];
  if (shift == 0.0 || SameDirection(plate.direction, obstacle.direction)) {
    // Slid along the same line, the other plate is met that much later.
    const Run run = plateContacts_[static_cast<size_t>(moving * plateCount_ + other)];
    for (int i = run.first; i < run.first + run.count; ++i) {
      Contact c = contacts_[static_cast<size_t>(i)];
      c.at += shift;
      c.plate = other;
      if (c.at >= from - kPassThrough) nearest.Take(c, from);
    }
    return;
  }
  const Point obstacleShift = shift * obstacle.direction;
  for (size_t k = 0; k < plate.pieces.size(); ++k)
    for (const ConvexPiece& fixed : obstacle.pieces) {
      const ConvexPiece& piece = plate.pieces[k];
      const ContactSpan span = PieceContact(piece, plate.direction, fixed, obstacleShift);
      if (span.empty() || span.grazing || span.exit <= 0 || span.enter < from - kPassThrough) continue;
      const Point touch = TouchPoint(piece, span.enter * plate.direction, fixed, obstacleShift);
      nearest.Take({span.enter, glm::dot(touch - (plate.centre + span.enter * plate.direction), plate.direction), static_cast<int>(k), other},
                   from);
    }
}

RuleBoard::Nearest RuleBoard::NearestContacts(const RuleState& state, int p, double from) const {
  Nearest nearest;
  for (int h = 0; h < holeCount_; ++h) {
    if (state.screwIn[static_cast<size_t>(h)] == NO_SCREW) continue;
    const Run run = screwContacts_[static_cast<size_t>(p * holeCount_ + h)];
    for (int i = run.first; i < run.first + run.count; ++i) {
      const Contact& c = contacts_[static_cast<size_t>(i)];
      if (c.at >= from - kPassThrough) nearest.Take(c, from);
    }
  }
  const int layer = plates_[static_cast<size_t>(p)].layer;
  for (int o = 0; o < plateCount_; ++o)
    if (o != p && OnBoard(state, o) && plates_[static_cast<size_t>(o)].layer == layer) PlateContacts(state, p, o, from, nearest);
  return nearest;
}

bool RuleBoard::WaitsOn(const RuleState& state, int plate, int on) const {
  if (plate < 0 || state.plate[static_cast<size_t>(plate)] != PlateState::Waiting) return false;
  const Nearest found = NearestContacts(state, plate, state.offset[static_cast<size_t>(plate)]);
  return found.stopping.plate == on && found.stopping.at <= found.any.at + kEquallyNear;
}

bool RuleBoard::SlideOn(RuleState& state, int p) const {
  const Plate& plate = plates_[static_cast<size_t>(p)];
  const auto leave = [&state, p] {
    state.plate[static_cast<size_t>(p)] = PlateState::Out;
    state.offset[static_cast<size_t>(p)] = 0;
    return true;
  };
  double at = state.offset[static_cast<size_t>(p)];
  // Each physics step the plate sweeps ahead and takes the nearest touch. One ahead of it
  // stops it short of the touch; one behind its position does not, and the plate slides on
  // a step at a time into and through it.
  for (int guard = 0; guard < 100000; ++guard) {
    const Nearest found = NearestContacts(state, p, at);
    const Contact& nearest = found.any;
    if (nearest.at == kNever) return leave();
    // Touches as near as the nearest are all the nearest; one that stops the plate does.
    if (found.stopping.at <= nearest.at + kEquallyNear) {
      double rest = found.stopping.at - kTouchOffset;
      // It backs away from what it finds too near, except from a plate that waits on it in turn.
      if (rest < at && WaitsOn(state, found.stopping.plate, p)) rest = at;
      // It leaves once any part of it reaches into an exit on its way.
      if (ReachesExit(p, at, rest)) return leave();
      if (std::fabs(rest - state.offset[static_cast<size_t>(p)]) <= kSamePlace) return false;
      state.offset[static_cast<size_t>(p)] = static_cast<float>(rest);
      return true;
    }
    const double through = nearest.at + kPassThrough;
    const double next = at + (std::floor((through - at) / plate.step) + 1) * plate.step;
    if (ReachesExit(p, at, next)) return leave();
    at = next;
  }
  return leave();
}

bool RuleBoard::ReachesExit(int p, double from, double to) const {
  const double low = std::min(from, to), high = std::max(from, to);
  for (const ContactSpan& span : plates_[static_cast<size_t>(p)].exits)
    if (span.enter + kSamePlace < high && low < span.exit - kSamePlace) return true;
  return false;
}

double RuleBoard::WayStart(double from) const { return from - (kTouchOffset + kPassThrough + kSamePlace); }

double RuleBoard::WayEnd(int p, double from, bool mayGoOn) const {
  return mayGoOn ? goneAt_[static_cast<size_t>(p)] : from + kTouchOffset + kEquallyNear;
}

bool RuleBoard::WaysMeet(int p, double a0, double a1, int o, double b0, double b1) const {
  const Plate& plate = plates_[static_cast<size_t>(p)];
  const Plate& other = plates_[static_cast<size_t>(o)];
  for (const ConvexPiece& piece : plate.pieces)
    for (const ConvexPiece& obstacle : other.pieces)
      if (SweptPiecesMeet(piece, plate.direction, a0, a1, obstacle, other.direction, b0, b1, kPassThrough)) return true;
  return false;
}

void RuleBoard::BuildCrossings() {
  goneAt_.assign(static_cast<size_t>(plateCount_), kNever);
  for (int p = 0; p < plateCount_; ++p)
    for (const ContactSpan& span : plates_[static_cast<size_t>(p)].exits)
      if (span.exit > 0) goneAt_[static_cast<size_t>(p)] = std::min(goneAt_[static_cast<size_t>(p)], std::max(span.enter, 0.0) + plates_[static_cast<size_t>(p)].step);
  crossing_.assign(static_cast<size_t>(plateCount_), 0);
  for (int p = 0; p < plateCount_; ++p)
    for (int o = p + 1; o < plateCount_; ++o) {
      const Plate& plate = plates_[static_cast<size_t>(p)];
      const Plate& other = plates_[static_cast<size_t>(o)];
      // Plates going the same way only ever follow one another, and end the same in any order.
      if (plate.layer != other.layer || SameDirection(plate.direction, other.direction)) continue;
      if (!WaysMeet(p, WayStart(0), goneAt_[static_cast<size_t>(p)], o, WayStart(0), goneAt_[static_cast<size_t>(o)])) continue;
      crossing_[static_cast<size_t>(p)] |= std::uint64_t(1) << o;
      crossing_[static_cast<size_t>(o)] |= std::uint64_t(1) << p;
    }
}

void RuleBoard::Settle(RuleState& state, std::uint64_t touched) const {
  float startedAt[MAX_PLATES];  // of the plates that moved, where they were
  const std::uint64_t moved = SettleInTurn(state, touched, startedAt);
  std::uint64_t crossed = 0;
  for (std::uint64_t bits = moved; bits != 0; bits &= bits - 1) crossed |= crossing_[static_cast<size_t>(std::countr_zero(bits))];
  if (crossed == 0) return;
  std::uint64_t waiting = moved;  // before the plates slid
  for (int p = 0; p < plateCount_; ++p)
    if (state.plate[static_cast<size_t>(p)] == PlateState::Waiting) waiting |= std::uint64_t(1) << p;
  // Settled one after another, the plates end where they do on the board unless two of them
  // whose ways meet went on sliding (or one slid up to where the other waits): then which
  // got somewhere first decides, as on the board, where a plate released when another has
  // passed it may slip under that one before it comes down. The board then settles again
  // from the start, in time.
  const auto way = [&](int p, double& from, double& to) {
    const bool slid = (moved >> p) & 1u;
    const double before = slid ? startedAt[p] : state.offset[static_cast<size_t>(p)];
    if (!slid) {
      from = WayStart(before), to = WayEnd(p, before, false);
      return;
    }
    const double after = state.plate[static_cast<size_t>(p)] == PlateState::Out ? goneAt_[static_cast<size_t>(p)] : state.offset[static_cast<size_t>(p)];
    from = WayStart(std::min(before, after)), to = std::max(before, after);
  };
  for (std::uint64_t bits = moved; bits != 0; bits &= bits - 1) {
    const int p = std::countr_zero(bits);
    for (std::uint64_t others = crossing_[static_cast<size_t>(p)] & waiting & ~(moved & ((std::uint64_t(2) << p) - 1)); others != 0;
         others &= others - 1) {
      const int o = std::countr_zero(others);
      double a0, a1, b0, b1;
      way(p, a0, a1);
      way(o, b0, b1);
      if (!WaysMeet(p, a0, a1, o, b0, b1)) continue;
      for (std::uint64_t back = moved; back != 0; back &= back - 1) {
        const int m = std::countr_zero(back);
        state.plate[static_cast<size_t>(m)] = PlateState::Waiting;
        state.offset[static_cast<size_t>(m)] = startedAt[m];
      }
      SettleInSteps(state);
      return;
    }
  }
}

RuleBoard::Step RuleBoard::StepOn(const RuleState& before, RuleState& after, int p) const {
  const Plate& plate = plates_[static_cast<size_t>(p)];
  const double at = before.offset[static_cast<size_t>(p)];
  const Nearest found = NearestContacts(before, p, at);
  Step step;
  double to = at + plate.step;
  // As the board's plate does every physics step: it sweeps ahead and glides towards the
  // gap short of a touch ahead of it (backwards when too near), at most its step's length,
  // or slides on a step, through what lies behind its position.
  if (found.any.at != kNever && found.stopping.at <= found.any.at + kEquallyNear) {
    double rest = found.stopping.at - kTouchOffset;
    if (rest < at && WaitsOn(before, found.stopping.plate, p)) rest = at;
    to = at + std::clamp(rest - at, -plate.step, plate.step);
    step.byPlate = found.stopping.plate >= 0;
  }
  if (ReachesExit(p, at, to)) {
    after.plate[static_cast<size_t>(p)] = PlateState::Out;
    after.offset[static_cast<size_t>(p)] = 0;
    step.moved = true;
    return step;
  }
  if (std::fabs(to - at) <= kSamePlace) return step;
  after.offset[static_cast<size_t>(p)] = static_cast<float>(to);
  step.moved = true;
  return step;
}

void RuleBoard::SettleInSteps(RuleState& state) const {
  constexpr int kMostSteps = 100000;
  for (int guard = 0; guard < kMostSteps; ++guard) {
    const RuleState before = state;
    std::uint64_t going = 0;  // moved in this step, or waits on a plate that may go on
    bool moved = false;
    for (int p = 0; p < plateCount_; ++p) {
      if (before.plate[static_cast<size_t>(p)] != PlateState::Waiting) continue;
      const Step step = StepOn(before, state, p);
      moved = moved || step.moved;
      if (step.moved || step.byPlate) going |= std::uint64_t(1) << p;
    }
    if (!moved) return;
    // Once no plate that may go on has a way that meets another plate's, the order no longer
    // matters, and the rest settles one plate after another.
    std::uint64_t waiting = 0;
    for (int p = 0; p < plateCount_; ++p)
      if (state.plate[static_cast<size_t>(p)] == PlateState::Waiting) waiting |= std::uint64_t(1) << p;
    going &= waiting;
    bool race = false;
    for (std::uint64_t bits = going; bits != 0 && !race; bits &= bits - 1) {
      const int p = std::countr_zero(bits);
      const double a = state.offset[static_cast<size_t>(p)];
      for (std::uint64_t others = crossing_[static_cast<size_t>(p)] & waiting & ~(going & ((std::uint64_t(2) << p) - 1));
           others != 0 && !race; others &= others - 1) {
        const int o = std::countr_zero(others);
        const double b = state.offset[static_cast<size_t>(o)];
        race = WaysMeet(p, WayStart(a), WayEnd(p, a, true), o, WayStart(b), WayEnd(o, b, (going >> o) & 1u));
      }
    }
    if (!race) {
      SettleInTurn(state, waiting, nullptr);
      return;
    }
  }
}

std::uint64_t RuleBoard::SettleInTurn(RuleState& state, std::uint64_t touched, float* startedAt) const {
  // Plates slide one after another until none moves: one that waits behind another goes on
  // once the other has gone on or left. Every round moves some plate forward or out. Before
  // anything has moved, only the plates the move touched can: every other one already rests
  // where the same screws and plates stop it.
  std::uint64_t everMoved = 0;
  for (int round = 0; round < 4 * plateCount_ + 8; ++round) {
    bool moved = false;
    for (int p = 0; p < plateCount_; ++p) {
      if (state.plate[static_cast<size_t>(p)] != PlateState::Waiting || !(round > 0 || moved || ((touched >> p) & 1u))) continue;
      const std::uint64_t bit = std::uint64_t(1) << p;
      if (startedAt && !(everMoved & bit)) startedAt[p] = state.offset[static_cast<size_t>(p)];
      if (!SlideOn(state, p)) continue;
      moved = true;
      everMoved |= bit;
    }
    if (!moved) break;
  }
  return everMoved;
}

bool RuleBoard::WithinRope(const RuleState& state, int screw, int hole) const {
  const Screw& tied = screws_[static_cast<size_t>(screw)];
  if (tied.partner < 0) return true;
  const int partnerHole = state.holeOf[static_cast<size_t>(tied.partner)];
  return holeDistances_[static_cast<size_t>(hole * holeCount_ + partnerHole)] < tied.ropeLength;
}

void RuleBoard::Moves(const RuleState& state, std::vector<RuleMove>& out) const {
  out.clear();
  if (state.decided()) return;
  for (int from = 0; from < holeCount_; ++from) {
    const std::uint8_t screw = state.screwIn[static_cast<size_t>(from)];
    if (screw == NO_SCREW) continue;
    for (int to = 0; to < holeCount_; ++to)
      if (state.Available(to) && WithinRope(state, screw, to))
        out.push_back({static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to)});
  }
}

bool RuleBoard::Allows(const RuleState& state, RuleMove move) const {
  if (state.decided() || move.from >= holeCount_ || move.to >= holeCount_) return false;
  const std::uint8_t screw = state.screwIn[move.from];
  return screw != NO_SCREW && state.Available(move.to) && WithinRope(state, screw, move.to);
}

void RuleBoard::Apply(RuleState& state, RuleMove move) const {
  ++state.placements;
  MoveScrew(state, move);
}

bool RuleBoard::CanUndo(const RuleState& state, RuleMove made) const {
  if (state.decided() || made.from >= holeCount_ || made.to >= holeCount_ || made.from == made.to) return false;
  return state.screwIn[made.to] != NO_SCREW && state.screwIn[made.from] == NO_SCREW && state.Available(made.from);
}

void RuleBoard::Undo(RuleState& state, RuleMove made) const { MoveScrew(state, RuleMove{made.to, made.from}); }

void RuleBoard::MoveScrew(RuleState& state, RuleMove move) const {
  const std::uint8_t screw = state.screwIn[move.from];
  state.screwIn[move.from] = NO_SCREW;
  state.screwIn[move.to] = screw;
  state.holeOf[screw] = move.to;
  state.empty[move.from >> 6] |= std::uint64_t(1) << (move.from & 63);
  state.empty[move.to >> 6] &= ~(std::uint64_t(1) << (move.to & 63));
  // The plate learns of its lost screw once the screw already sits in its new hole, so a
  // screw moved within its own plate keeps the plate pinned.
  const int owner = holes_[move.from].plate;
  std::uint64_t touched = platesMeeting_[move.from] | platesMeeting_[move.to];
  if (owner >= 0 && state.plate[static_cast<size_t>(owner)] == PlateState::Pinned) {
    bool held = false;
    for (int hole : plates_[static_cast<size_t>(owner)].holes) held = held || state.screwIn[static_cast<size_t>(hole)] != NO_SCREW;
    if (!held) {
      state.plate[static_cast<size_t>(owner)] = PlateState::Waiting;
      state.offset[static_cast<size_t>(owner)] = 0;
      touched |= std::uint64_t(1) << owner;
    }
  }
  Settle(state, touched);
  Refresh(state);
}

int RuleBoard::Key(const RuleState& state, std::uint8_t* out) const {
  int n = 0;
  for (int h = 0; h < holeCount_; ++h) {
    const std::uint8_t screw = state.screwIn[static_cast<size_t>(h)];
    out[n++] = screw == NO_SCREW ? 0 : screwKey_[screw];
  }
  for (int p = 0; p < plateCount_; ++p) {
    const PlateState at = state.plate[static_cast<size_t>(p)];
    // A hundredth of a unit tells resting places apart: a plate always stops at the same place.
    const float hundredths = at == PlateState::Waiting ? state.offset[static_cast<size_t>(p)] * 100.0f : 0.0f;
    const int where = static_cast<int>(hundredths + (hundredths < 0 ? -0.5f : 0.5f));  // to the nearest, halves away from 0
    out[n++] = static_cast<std::uint8_t>(at);
    out[n++] = static_cast<std::uint8_t>(where & 0xFF);
    out[n++] = static_cast<std::uint8_t>((where >> 8) & 0xFF);
  }
  return n;
}

void RuleBoard::Pack(const RuleState& state, std::uint8_t* out) const {
  std::memcpy(out, state.screwIn.data(), static_cast<size_t>(holeCount_));
  out += holeCount_;
  std::memcpy(out, state.plate.data(), static_cast<size_t>(plateCount_));
  out += plateCount_;
  std::memcpy(out, state.offset.data(), sizeof(float) * static_cast<size_t>(plateCount_));
  out += sizeof(float) * static_cast<size_t>(plateCount_);
  std::memcpy(out, &state.placements, sizeof(state.placements));
  out += sizeof(state.placements);
  std::memcpy(out, state.available.data(), sizeof(state.available));
  out += sizeof(state.available);
  *out = static_cast<std::uint8_t>(state.outcome);
}

void RuleBoard::Unpack(const std::uint8_t* in, RuleState& state) const {
  state = initial_;
  std::memcpy(state.screwIn.data(), in, static_cast<size_t>(holeCount_));
  in += holeCount_;
  std::memcpy(state.plate.data(), in, static_cast<size_t>(plateCount_));
  in += plateCount_;
  std::memcpy(state.offset.data(), in, sizeof(float) * static_cast<size_t>(plateCount_));
  in += sizeof(float) * static_cast<size_t>(plateCount_);
  std::memcpy(&state.placements, in, sizeof(state.placements));
  in += sizeof(state.placements);
  std::memcpy(state.available.data(), in, sizeof(state.available));
  in += sizeof(state.available);
  state.outcome = static_cast<RuleOutcome>(*in);
  state.holeOf.fill(NO_HOLE);
  for (int h = 0; h < holeCount_; ++h)
    if (state.screwIn[static_cast<size_t>(h)] != NO_SCREW) state.holeOf[state.screwIn[static_cast<size_t>(h)]] = static_cast<std::uint8_t>(h);
  FindEmpty(state);
}

void RuleBoard::FindEmpty(RuleState& state) const {
  state.empty = {0, 0};
  for (int h = 0; h < holeCount_; ++h)
    if (state.screwIn[static_cast<size_t>(h)] == NO_SCREW) state.empty[static_cast<size_t>(h >> 6)] |= std::uint64_t(1) << (h & 63);
}

bool RuleBoard::Pinning(const RuleState& state, int hole) const {
  const int owner = holes_[static_cast<size_t>(hole)].plate;
  return owner >= 0 && state.plate[static_cast<size_t>(owner)] == PlateState::Pinned;
}

int RuleBoard::ScrewsInTheWay(const RuleState& state, bool surely) const {
  HoleSet inTheWay{0, 0};
  for (int p = 0; p < plateCount_; ++p) {
    if (surely && !surelyStopped_[static_cast<size_t>(p)]) continue;
    const PlateState at = state.plate[static_cast<size_t>(p)];
    if (at == PlateState::Pinned) {
      inTheWay[0] |= inTheWayAtStart_[static_cast<size_t>(p)][0];
      inTheWay[1] |= inTheWayAtStart_[static_cast<size_t>(p)][1];
    } else if (at == PlateState::Waiting) {
      const double slid = state.offset[static_cast<size_t>(p)];
      for (size_t w = 0; w < 2; ++w)
        for (std::uint64_t bits = everInTheWay_[static_cast<size_t>(p)][w] & ~inTheWay[w]; bits != 0; bits &= bits - 1) {
          const int h = static_cast<int>(w * 64) + std::countr_zero(bits);
          if (slid <= blocksUntil_[static_cast<size_t>(p * holeCount_ + h)]) inTheWay[w] |= std::uint64_t(1) << (h & 63);
        }
    }
  }
  int count = 0;
  for (size_t w = 0; w < 2; ++w)
    for (std::uint64_t bits = inTheWay[w]; bits != 0; bits &= bits - 1) {
      const int h = static_cast<int>(w * 64) + std::countr_zero(bits);
      count += state.screwIn[static_cast<size_t>(h)] != NO_SCREW && !Pinning(state, h);
    }
  return count;
}

int RuleBoard::MovesAtLeast(const RuleState& state) const {
  if (state.outcome == RuleOutcome::Won) return 0;
  int pinning = 0;
  for (int h = 0; h < holeCount_; ++h) pinning += state.screwIn[static_cast<size_t>(h)] != NO_SCREW && Pinning(state, h);
  return std::max(pinning + ScrewsInTheWay(state, true), 1);
}

double RuleBoard::WorkLeft(const RuleState& state) const {
  if (state.outcome == RuleOutcome::Won) return 0;
  // Every pinning screw is a move; a plate with fewer left weighs a little more for each, so
  // the search finishes plates (and frees what they cover) before it spreads its moves.
  double work = 0;
  for (int p = 0; p < plateCount_; ++p) {
    const PlateState at = state.plate[static_cast<size_t>(p)];
    if (at == PlateState::Waiting) work += 1;
    if (at != PlateState::Pinned) continue;
    int screws = 0;
    for (int hole : plates_[static_cast<size_t>(p)].holes) screws += state.screwIn[static_cast<size_t>(hole)] != NO_SCREW;
    for (int k = 1; k <= screws; ++k) work += 1 + 0.1 / k;
  }
  // And so is every screw in a plate's way: without them a plate boxed in behind screws
  // would look as near to leaving as one with a clear way out.
  work += ScrewsInTheWay(state, false);
  return std::max(work, 1.0);
}

int RuleBoard::IceBroken(const RuleState& state, int sheet) const {
  return static_cast<int>(std::min<std::uint32_t>(state.placements, static_cast<std::uint32_t>(icePieces_[static_cast<size_t>(sheet)])));
}

int RuleBoard::FindHole(std::string_view name) const {
  for (size_t i = 0; i < holes_.size(); ++i)
    if (holes_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace VelkGames::Tavron::Rules
