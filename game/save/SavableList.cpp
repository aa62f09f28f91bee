#include "game/save/SavableList.h"

#include <algorithm>

namespace VelkGames::Systems::Save {
namespace {

// Made once and never destroyed: savables may be destroyed after other statics are gone.
std::vector<ISavable*>& Savables() {
  static auto* savables = new std::vector<ISavable*>();
  return *savables;
}

}  // namespace

void SavableList::Add(ISavable* savable) {
  if (savable && !Contains(savable)) Savables().push_back(savable);
}

void SavableList::Forget(const ISavable* savable) { std::erase(Savables(), savable); }

bool SavableList::Contains(const ISavable* savable) {
  const auto& savables = Savables();
  return std::find(savables.begin(), savables.end(), savable) != savables.end();
}

std::vector<ISavable*> SavableList::Snapshot() { return Savables(); }

std::size_t SavableList::Count() { return Savables().size(); }

}  // namespace VelkGames::Systems::Save
