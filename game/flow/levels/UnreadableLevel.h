#pragma once
// A catalogue entry that could not be made into a level (its board file is missing or
// broken, say). It keeps the entry's place, so the levels after it keep theirs and a saved
// level number still means the same level; the level system passes over it when it would
// be played.
#include <string>
#include <utility>

#include "game/flow/levels/BaseLevel.h"

namespace VelkGames::Systems::Levels::Data {

class UnreadableLevel : public BaseLevel {
 public:
  explicit UnreadableLevel(std::string why) : why_(std::move(why)) {}
  // What is wrong with the entry, as the catalogue reported it.
  const std::string& Why() const { return why_; }

 private:
  std::string why_;
};

}  // namespace VelkGames::Systems::Levels::Data
