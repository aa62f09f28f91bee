/*
 * Answers questions about a board for the bot and for callers that compare positions. The
 * constructor lists plates, screws and holes once, sorted by name, while the queries read each
 * piece's present state, so one probe can be polled across frames. Pieces that join the board
 * later need a new probe. Name lookups go through the board index and the hole list comes from the
 * level handler; when either is missing, its queries give empty or null results.
 */
#include "game/bot/BoardProbe.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/puzzle/LevelHandler.h"
#include "game/puzzle/blocks/Block.h"
#include "game/puzzle/board/BoardIndex.h"
#include "game/puzzle/elements/Ice.h"
#include "game/puzzle/screws/Screw.h"
#include "game/puzzle/screws/Slot.h"

namespace VelkGames::Tavron::Bot {

namespace {

// Resting places are compared to a hundredth of a board unit: a plate that stops at a screw
// always stops at the same place, whatever the frame length.
long Rounded(float value) { return std::lround(value * 100.0f); }

// A plate counts as on the board while its object is active in the hierarchy. The plate must not
// be null, so callers test it first.
bool OnBoard(const Blocks::Block* plate) { return plate->gameObject()->activeInHierarchy(); }

}  // namespace

// Null pieces are dropped and the rest sorted by name, so Moves and StateKey come out in an order
// that does not depend on the scene's hierarchy. Pieces with equal names have no fixed order
// between them.
template <class T>
std::vector<BoardProbe::Named<T>> BoardProbe::ListByName(const std::vector<T*>& pieces) {
  std::vector<Named<T>> listed;
  for (T* piece : pieces)
    if (piece) listed.push_back({piece, piece->gameObject()->name()});
  std::sort(listed.begin(), listed.end(), [](const Named<T>& a, const Named<T>& b) { return a.name < b.name; });
  return listed;
}

BoardProbe::BoardProbe(const eng::GameObject& root)
    : index_(root.GetComponent<Board::BoardIndex>()), handler_(root.GetComponent<LevelHandler>()) {
  plates_ = ListByName(root.GetComponentsInChildren<Blocks::Block>(true));
  screws_ = ListByName(root.GetComponentsInChildren<Screws::Screw>(true));
  std::vector<Screws::Slot*> holes;
  if (handler_)
    for (const auto& slot : handler_->Slots()) holes.push_back(slot.get());
  holes_ = ListByName(holes);
}

Screws::Slot* BoardProbe::Hole(std::string_view name) const { return index_ ? index_->FindSlot(name) : nullptr; }

Blocks::Block* BoardProbe::Plate(std::string_view name) const { return index_ ? index_->FindBlock(name) : nullptr; }

std::vector<int> BoardProbe::IceBroken() const {
  std::vector<int> broken;
  // A missing sheet gives -1 rather than being skipped, so positions in the result still match
  // those in IceSheets.
  if (index_)
    for (const auto& sheet : index_->IceSheets()) broken.push_back(sheet ? sheet->CurrentIndex() : -1);
  return broken;
}

std::string BoardProbe::NameOf(const Screws::Slot* hole) { return hole ? hole->gameObject()->name() : std::string(); }

std::string BoardProbe::NameOf(const Screws::Screw* screw) {
  return screw ? screw->gameObject()->name() : std::string();
}

bool BoardProbe::TapPoint(std::string_view hole, const eng::Camera& camera, eng::Vector2& screen) const {
  const Screws::Slot* slot = Hole(hole);
  if (!slot) return false;
  const eng::Vector3 point = camera.WorldToScreenPoint(slot->transform()->position());
  // A depth of zero or less means the hole is not in front of the camera, where x and y would be
  // meaningless; screen is left untouched.
  if (point.z <= 0) return false;
  screen = {point.x, point.y};
  return true;
}

bool BoardProbe::ScrewsAnimating() const {
  for (const auto& screw : screws_)
    if (screw.piece && eng::Tweens::IsTweening(screw.piece.get())) return true;
  return false;
}

// Glides are looked up by the plate's transform, while ScrewsAnimating looks up the screw
// component itself. A tween started on another target would not be noticed here.
bool BoardProbe::PlatesGliding() const {
  for (const auto& plate : plates_)
    if (plate.piece && OnBoard(plate.piece.get()) && eng::Tweens::IsTweening(plate.piece->transform())) return true;
  return false;
}

// A moving plate that is paused is not sliding: PlatesWaiting counts it instead, and the bot may
// tap while it waits.
bool BoardProbe::AnyPlateSliding() const {
  for (const auto& plate : plates_)
    if (const Blocks::Block* block = plate.piece.get(); block && OnBoard(block) && block->Moving() && !block->Paused())
      return true;
  return false;
}

bool BoardProbe::AnyHoleAvailable() const {
  for (const auto& hole : holes_)
    if (hole.piece && hole.piece->IsAvailable()) return true;
  return false;
}

std::vector<eng::Vector3> BoardProbe::PlatePositions() const {
  std::vector<eng::Vector3> positions;
  for (const auto& plate : plates_)
    if (plate.piece && OnBoard(plate.piece.get())) positions.push_back(plate.piece->transform()->position());
  return positions;
}

std::vector<std::string> BoardProbe::PlatesLeft() const {
  std::vector<std::string> left;
  for (const auto& plate : plates_)
    if (plate.piece && OnBoard(plate.piece.get())) left.push_back(plate.name);
  return left;
}

// The sum is taken plate by plate, so a filled hole listed by two plates counts twice.
int BoardProbe::ScrewsOnPlates() const {
  int pinning = 0;
  for (const auto& plate : plates_)
    if (plate.piece && OnBoard(plate.piece.get())) pinning += ScrewsPinning(plate.piece.get());
  return pinning;
}

int BoardProbe::PlatesWaiting() const {
  int waiting = 0;
  for (const auto& plate : plates_)
    if (const Blocks::Block* block = plate.piece.get())
      waiting += OnBoard(block) && block->Moving() && block->Paused();
  return waiting;
}

int BoardProbe::ScrewsPinning(const Blocks::Block* plate) const {
  int pinning = 0;
  if (plate)
    for (const auto* hole : plate->Slots()) pinning += hole->HasScrew();
  return pinning;
}

// Pairs each filled hole with each available one. If a and b hold free screws and only c is
// available, the result is a to c and b to c. A roped screw also needs the target within its
// range.
std::vector<HoleMove> BoardProbe::Moves() const {
  std::vector<HoleMove> moves;
  for (const auto& from : holes_) {
    const Screws::Screw* screw = from.piece ? from.piece->Screw() : nullptr;
    if (!screw) continue;
    for (const auto& to : holes_) {
      if (!to.piece || to.piece == from.piece || !to.piece->IsAvailable()) continue;
      if (screw->HasConnectedScrew() && !screw->CheckInsideRange(to.piece->transform()->position())) continue;
      moves.push_back({from.name, to.name});
    }
  }
  return moves;
}

// Builds a text that is equal for equal boards, in three parts: holes, plates, ice. Take a roped
// pair in the first two holes, an empty third, one plate that is not moving, one moving plate at
// (1.234, -0.5) and a sheet at index 2: the key is AA.|p;m123,-50;|2; in full.
std::string BoardProbe::StateKey() const {
  // Each rope is known by the first of its two screws' names, so both ends show alike.
  std::map<std::string, char> pairMark;
  for (const auto& named : screws_)
    if (const Screws::Screw* screw = named.piece.get(); screw && screw->HasConnectedScrew())
      pairMark[std::min(named.name, NameOf(screw->connectedScrew.get()))] = 0;
  // Letters are given only once all ropes are gathered, in the map's name order. Ropes s1 to s4
  // and s2 to s3 are filed under s1 and s2 and become A and B.
  char mark = 'A';
  for (auto& [name, value] : pairMark) value = mark++;

  std::string key;
  for (const auto& hole : holes_) {
    const Screws::Screw* screw = hole.piece ? hole.piece->Screw() : nullptr;
    if (!screw) key += '.';
    else if (!screw->HasConnectedScrew()) key += 'o';
    else key += pairMark[std::min(NameOf(screw), NameOf(screw->connectedScrew.get()))];
  }
  key += '|';
  for (const auto& named : plates_) {
    const Blocks::Block* plate = named.piece.get();
    if (!plate || !OnBoard(plate)) key += 'x';
    else if (!plate->Moving()) key += 'p';
    else {
      // Paused plates are written this way too. Positions change during a slide, so keys are
      // comparable only when taken at rest.
      const eng::Vector3 at = plate->transform()->position();
      key += 'm' + std::to_string(Rounded(at.x)) + ',' + std::to_string(Rounded(at.y));
    }
    key += ';';
  }
  key += '|';
  if (index_)
    for (const auto& sheet : index_->IceSheets())
      key += sheet ? std::to_string(sheet->CurrentIndex()) + ';' : std::string("-;");
  return key;
}

}  // namespace VelkGames::Tavron::Bot
