#include "apps/tavron-levels/LevelCatalogue.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/bot/TapSequence.h"

namespace tavron::levels {

CatalogueRead LevelCatalogue::Read(const std::filesystem::path& catalogueFile) {
  CatalogueRead read;
  const std::string name = catalogueFile.string();
  std::ifstream in(catalogueFile, std::ios::binary);
  if (!in) {
    read.errors.push_back(name + ": cannot be read");
    return read;
  }
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false, true);
  if (json.is_discarded()) {
    read.errors.push_back(name + ": is not valid JSON");
    return read;
  }
  if (!json.is_object() || !json.contains("levels") || !json["levels"].is_array()) {
    read.errors.push_back(name + ": expected an object with a \"levels\" list");
    return read;
  }
  const std::filesystem::path folder = catalogueFile.parent_path();
  std::set<std::string> seen;
  const auto& levels = json["levels"];
  for (size_t i = 0; i < levels.size(); ++i) {
    const std::string where = name + ": levels[" + std::to_string(i) + "]";
    const auto& entry = levels[i];
    if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string() ||
        entry["file"].get<std::string>().empty()) {
      read.errors.push_back(where + ": expected { \"file\": \"<level file>\" }");
      continue;
    }
    for (const auto& [key, value] : entry.items())
      if (key != "file") read.errors.push_back(where + ": unknown key \"" + key + "\" (allowed: file)");
    const std::string file = entry["file"].get<std::string>();
    if (!seen.insert(file).second) read.errors.push_back(where + ": \"" + file + "\" is listed twice");
    read.levels.push_back({folder / file});
  }
  if (read.levels.size() <= static_cast<size_t>(LOOP_LEVEL_INDEX))
    read.errors.push_back(name + ": lists " + std::to_string(read.levels.size()) + " levels; play comes back to index " +
                          std::to_string(LOOP_LEVEL_INDEX) + " after the last, so it needs more than " +
                          std::to_string(LOOP_LEVEL_INDEX));
  return read;
}

std::filesystem::path LevelCatalogue::SolutionPath(const std::filesystem::path& levelFile, const std::string& id) {
  return levelFile.parent_path() / VelkGames::Tavron::Bot::SOLUTIONS_FOLDER / (id + ".txt");
}

}  // namespace tavron::levels
