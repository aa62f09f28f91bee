/*
 * Reads a level's stored solution and splits it into hole names. ReadStoredSolution checks the id,
 * the file and its size before it loads the text and hands it to ParseTapSequence. Failures come
 * back as text in the result, with the path in front once there is one.
 */
#include "game/puzzle/levelfile/StoredSolution.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace VelkGames::Tavron::Levels {

namespace {

// A solution is a line of hole names; anything near this size is not one.
constexpr std::uintmax_t MAX_SOLUTION_BYTES = 1 << 20;

// Returns a view into the caller's text, empty when there is only white space. The casts matter
// because isspace is undefined for negative char values.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

TapSequenceParse Failed(std::string error) { return {{}, std::move(error)}; }

bool IsPlainName(const std::string& id) {
  return !id.empty() && id != "." && id != ".." && id.find('/') == std::string::npos &&
         id.find('\\') == std::string::npos;
}

}  // namespace

TapSequenceParse ParseTapSequence(std::string_view text) {
  TapSequenceParse parsed;
  if (Trimmed(text).empty()) return parsed;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const std::string_view name = Trimmed(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
    // "a,,b" fails at tap 2, and so does "a,": the search resumes after the comma and finds an
    // empty last name.
    if (name.empty()) return Failed("tap " + std::to_string(parsed.taps.size() + 1) + " names no hole");
    // Copies the name, so the result does not depend on the text it was cut from.
    parsed.taps.emplace_back(name);
    if (comma == std::string_view::npos) return parsed;
    start = comma + 1;
  }
}

TapSequenceParse ReadStoredSolution(const std::filesystem::path& levelsFolder, const std::string& levelId) {
  if (!IsPlainName(levelId)) return Failed("the level id '" + levelId + "' cannot name a solution file");
  const std::filesystem::path path = levelsFolder / SOLUTIONS_FOLDER / (levelId + ".txt");
  std::error_code failure;
  // The error_code overload does not throw; a missing file and a folder of that name both end
  // here.
  if (!std::filesystem::is_regular_file(path, failure)) return Failed(path.string() + ": no stored solution there");
  const auto size = std::filesystem::file_size(path, failure);
  if (failure) return Failed(path.string() + ": " + failure.message());
  if (size > MAX_SOLUTION_BYTES)
    return Failed(path.string() + ": " + std::to_string(size) + " bytes is more than a solution can be");
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // A file that could not be opened shows up here. An empty one sets the fail bit on text, not on
  // in, and parses as an empty sequence.
  if (!in && !in.eof()) return Failed(path.string() + ": it cannot be read");
  TapSequenceParse parsed = ParseTapSequence(text.str());
  if (!parsed.ok()) return Failed(path.string() + ": " + parsed.error);
  return parsed;
}

}  // namespace VelkGames::Tavron::Levels
