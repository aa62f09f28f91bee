/*
 * Finds the stored taps of a level by its id and parses them from a text file. The id, file size,
 * reading and parsing are checked in that order, and the first failure fills the error text and
 * returns no list.
 */
#include "apps/tavron/StoredSolutions.h"

#include <fstream>
#include <sstream>

#include "game/bot/TapSequence.h"

namespace tavron {

namespace {
// A solution is a line of hole names; anything near this size is not one.
constexpr std::uintmax_t MAX_SOLUTION_BYTES = 1 << 20;
}  // namespace

// The id "level7" gives solutions/level7.txt under the folder. The id is not checked here;
// TapsFor() does that first.
std::filesystem::path StoredSolutions::PathOf(const std::string& levelId) const {
  return folder_ / "solutions" / (levelId + ".txt");
}

std::optional<std::vector<std::string>> StoredSolutions::TapsFor(const std::string& levelId, std::string& error) const {
  // An id is a name, never a path into other folders.
  if (levelId.empty() || levelId.find('/') != std::string::npos || levelId == "." || levelId == "..") {
    error = "the level id '" + levelId + "' cannot name a solution file";
    return std::nullopt;
  }
  const std::filesystem::path path = PathOf(levelId);
  std::error_code failure;
  // The error code overload reports a missing file as a message instead of throwing.
  const auto size = std::filesystem::file_size(path, failure);
  if (failure) {
    error = "no stored solution: " + path.string() + ": " + failure.message();
    return std::nullopt;
  }
  if (size > MAX_SOLUTION_BYTES) {
    error = path.string() + ": " + std::to_string(size) + " bytes is more than a solution can be";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) {
    error = path.string() + ": it can not be read";
    return std::nullopt;
  }
  auto parsed = VelkGames::Tavron::Bot::ParseTapSequence(text.str());
  if (!parsed.ok()) {
    error = path.string() + ": " + parsed.error;
    return std::nullopt;
  }
  // An empty list is an error, so a returned list has at least one tap.
  if (parsed.taps.empty()) {
    error = path.string() + ": the solution holds no taps";
    return std::nullopt;
  }
  return std::move(parsed.taps);
}

}  // namespace tavron
