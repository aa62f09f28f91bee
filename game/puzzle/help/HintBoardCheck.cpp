/*
 * Compares a replayed rule state with the live board by name, holes first and then plates, and
 * stops at the first difference.
 */
#include "game/puzzle/help/HintBoardCheck.h"

#include "engine/core/GameObject.h"
#include "game/puzzle/blocks/Block.h"
#include "game/puzzle/board/BoardIndex.h"
#include "game/puzzle/screws/Screw.h"
#include "game/puzzle/screws/Slot.h"

namespace VelkGames::Tavron::Help {

using namespace Rules;

namespace {

// A missing hole and an empty one both give "", so either matches a hole the model holds empty.
std::string ScrewNameIn(const Screws::Slot* hole) {
  const Screws::Screw* screw = hole ? hole->Screw() : nullptr;
  return screw ? screw->gameObject()->name() : "";
}

}  // namespace

bool ModelMatchesBoard(const RuleBoard& model, const RuleState& state, const Board::BoardIndex& index) {
  for (size_t h = 0; h < model.holes().size(); ++h) {
    const std::uint8_t screw = state.screwIn[h];
    // `NO_SCREW` is no index into `screws()`, so it is tested first.
    const std::string expected = screw == NO_SCREW ? "" : model.screws()[screw].name;
    if (ScrewNameIn(index.FindSlot(model.holes()[h].name)) != expected) return false;
  }
  for (size_t p = 0; p < model.plates().size(); ++p) {
    const Blocks::Block* block = index.FindBlock(model.plates()[p].name);
    // A plate the index can't find counts as gone, just like one whose object is inactive.
    const bool gone = !block || !block->gameObject()->activeInHierarchy();
    if (gone != (state.plate[p] == PlateState::Out)) return false;
  }
  return true;
}

}  // namespace VelkGames::Tavron::Help
