/*
 * Keeps one name table for each kind of piece. The Add calls fill them and the Find calls read
 * them through Lookup, which gives null for a name that was never added.
 */
#include "game/puzzle/board/BoardIndex.h"

#include "game/puzzle/blocks/Block.h"
#include "game/puzzle/elements/Ice.h"
#include "game/puzzle/screws/Screw.h"
#include "game/puzzle/screws/Slot.h"

namespace VelkGames::Tavron::Board {

Screws::Slot* BoardIndex::FindSlot(std::string_view name) const { return Lookup(slots, name); }
Screws::Screw* BoardIndex::FindScrew(std::string_view name) const { return Lookup(screws, name); }
Blocks::Block* BoardIndex::FindBlock(std::string_view name) const { return Lookup(blocks, name); }

// Adding a name again replaces the earlier entry, so names must be unique within a kind.
void BoardIndex::AddSlot(const std::string& name, Screws::Slot* slot) { slots[name] = slot; }
void BoardIndex::AddScrew(const std::string& name, Screws::Screw* screw) { screws[name] = screw; }
void BoardIndex::AddBlock(const std::string& name, Blocks::Block* block) { blocks[name] = block; }
void BoardIndex::AddIce(LevelElements::Ice* sheet) { ice.emplace_back(sheet); }

}  // namespace VelkGames::Tavron::Board
