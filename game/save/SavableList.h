#pragma once
// Every savable the store has seen, in the order each first reached it, each once. A savable
// leaves the list when it is destroyed, so later SaveAll and LoadAll calls never reach it.
#include <cstddef>
#include <vector>

namespace VelkGames::Systems {
class ISavable;
}

namespace VelkGames::Systems::Save {

class SavableList {
 public:
  static void Add(ISavable* savable);
  static void Forget(const ISavable* savable);
  static bool Contains(const ISavable* savable);
  // A copy, so a savable may leave (or another join) while the list is being walked.
  static std::vector<ISavable*> Snapshot();
  static std::size_t Count();
};

}  // namespace VelkGames::Systems::Save
