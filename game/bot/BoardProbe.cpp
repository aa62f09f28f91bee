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

bool OnBoard(const Blocks::Block* plate) { return plate->gameObject()->activeInHierarchy(); }

}  // namespace

BoardProbe::BoardProbe(const eng::GameObject& root)
    : root_(root), index_(root.GetComponent<Board::BoardIndex>()), handler_(root.GetComponent<LevelHandler>()) {}

Screws::Slot* BoardProbe::Hole(std::string_view name) const { return index_ ? index_->FindSlot(name) : nullptr; }

std::string BoardProbe::NameOf(const Screws::Slot* hole) { return hole ? hole->gameObject()->name() : std::string(); }

std::string BoardProbe::NameOf(const Screws::Screw* screw) {
  return screw ? screw->gameObject()->name() : std::string();
}

bool BoardProbe::TapPoint(std::string_view hole, const eng::Camera& camera, eng::Vector2& screen) const {
  const Screws::Slot* slot = Hole(hole);
  if (!slot) return false;
  const eng::Vector3 point = camera.WorldToScreenPoint(slot->transform()->position());
  if (point.z <= 0) return false;
  screen = {point.x, point.y};
  return true;
}

std::vector<Blocks::Block*> BoardProbe::AllPlates() const {
  auto plates = root_.GetComponentsInChildren<Blocks::Block>(true);
  std::sort(plates.begin(), plates.end(),
            [](const Blocks::Block* a, const Blocks::Block* b) { return a->gameObject()->name() < b->gameObject()->name(); });
  return plates;
}

std::vector<Screws::Slot*> BoardProbe::SortedHoles() const {
  std::vector<Screws::Slot*> holes;
  if (!handler_) return holes;
  for (const auto& slot : handler_->Slots())
    if (slot) holes.push_back(slot.get());
  std::sort(holes.begin(), holes.end(),
            [](const Screws::Slot* a, const Screws::Slot* b) { return NameOf(a) < NameOf(b); });
  return holes;
}

bool BoardProbe::AnimationsRunning() const {
  for (const auto* screw : root_.GetComponentsInChildren<Screws::Screw>(true))
    if (eng::Tweens::IsTweening(screw)) return true;
  for (const auto* plate : AllPlates())
    if (OnBoard(plate) && eng::Tweens::IsTweening(plate->transform())) return true;
  return false;
}

bool BoardProbe::AnyPlateSliding() const {
  for (const auto* plate : AllPlates())
    if (OnBoard(plate) && plate->Moving() && !plate->Paused()) return true;
  return false;
}

bool BoardProbe::AnyHoleAvailable() const {
  for (const auto* hole : SortedHoles())
    if (hole->IsAvailable()) return true;
  return false;
}

std::vector<eng::Vector3> BoardProbe::PlatePositions() const {
  std::vector<eng::Vector3> positions;
  for (const auto* plate : AllPlates())
    if (OnBoard(plate)) positions.push_back(plate->transform()->position());
  return positions;
}

std::vector<std::string> BoardProbe::PlatesLeft() const {
  std::vector<std::string> left;
  for (const auto* plate : AllPlates())
    if (OnBoard(plate)) left.push_back(plate->gameObject()->name());
  return left;
}

int BoardProbe::ScrewsOnPlates() const {
  int pinning = 0;
  for (const auto* plate : AllPlates())
    if (OnBoard(plate)) pinning += ScrewsPinning(plate);
  return pinning;
}

int BoardProbe::PlatesWaiting() const {
  int waiting = 0;
  for (const auto* plate : AllPlates()) waiting += OnBoard(plate) && plate->Moving() && plate->Paused();
  return waiting;
}

int BoardProbe::ScrewsPinning(const Blocks::Block* plate) const {
  int pinning = 0;
  if (plate)
    for (const auto* hole : plate->Slots()) pinning += hole->HasScrew();
  return pinning;
}

std::vector<HoleMove> BoardProbe::Moves() const {
  const std::vector<Screws::Slot*> holes = SortedHoles();
  std::vector<HoleMove> moves;
  for (const auto* from : holes) {
    const Screws::Screw* screw = from->Screw();
    if (!screw) continue;
    for (const auto* to : holes) {
      if (to == from || !to->IsAvailable()) continue;
      if (screw->HasConnectedScrew() && !screw->CheckInsideRange(to->transform()->position())) continue;
      moves.push_back({NameOf(from), NameOf(to)});
    }
  }
  return moves;
}

std::string BoardProbe::StateKey() const {
  // Each rope is known by the first of its two screws' names, so both ends show alike.
  std::map<std::string, char> pairMark;
  for (const auto* screw : root_.GetComponentsInChildren<Screws::Screw>(true))
    if (screw->HasConnectedScrew()) pairMark[std::min(NameOf(screw), NameOf(screw->connectedScrew.get()))] = 0;
  char mark = 'A';
  for (auto& [name, value] : pairMark) value = mark++;

  std::string key;
  for (const auto* hole : SortedHoles()) {
    const Screws::Screw* screw = hole->Screw();
    if (!screw) key += '.';
    else if (!screw->HasConnectedScrew()) key += 'o';
    else key += pairMark[std::min(NameOf(screw), NameOf(screw->connectedScrew.get()))];
  }
  key += '|';
  for (const auto* plate : AllPlates()) {
    if (!OnBoard(plate)) key += 'x';
    else if (!plate->Moving()) key += 'p';
    else {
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
