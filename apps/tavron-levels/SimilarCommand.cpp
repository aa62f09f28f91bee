// similar PATH...: the most alike boards among the levels named, to catch near-repeats.
#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "apps/tavron-levels/BoardSimilarity.h"
#include "apps/tavron-levels/CommandSupport.h"
#include "apps/tavron-levels/LevelInputs.h"
#include "apps/tavron-levels/LevelTool.h"

namespace tavron::levels {

// Each level is turned into a fingerprint and the closest pairs are listed. One level that fails
// to load ends the whole command, so a comparison never silently leaves a board out.
int SimilarCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto parsed = ToolArguments::Parse(args, {{"top", "limit"}, {"json"}}, error);
  if (!parsed || parsed->positional().empty()) {
    err << "similar: " << (parsed ? "name at least one level file or folder" : error) << "\n";
    return EXIT_USAGE;
  }
  const auto top = parsed->Number("top", 5, 1, 1000, error);
  // 1 is both the default and the highest limit accepted.
  const auto limit = parsed->Number("limit", 1, 0, 1, error);
  if (!top || !limit) {
    err << "similar: " << error << "\n";
    return EXIT_USAGE;
  }
  const LevelInputs inputs = CollectLevelInputs(parsed->positional());
  for (const auto& message : inputs.unreadable) err << message << "\n";
  for (const auto& message : inputs.catalogueErrors) err << message << "\n";
  if (!inputs.unreadable.empty() || !inputs.catalogueErrors.empty()) return EXIT_USAGE;
  std::vector<BoardFingerprint> boards;
  for (const auto& file : inputs.levelFiles) {
    const auto level = LoadLevelOrReport(file, err);
    if (!level) return EXIT_FAILED;
    boards.emplace_back(*level);
  }
  // The final check reads the first pair, so there must be one: at least two boards here, and a
  // `top` of at least 1 above.
  if (boards.size() < 2) {
    err << "similar: name at least two boards to compare\n";
    return EXIT_USAGE;
  }
  const auto pairs = ClosestPairs(boards, static_cast<size_t>(*top));
  if (parsed->Has("json")) {
    // Rounding is for display only. The limit is held against the full value, so a similarity of
    // 0.9004 prints as 0.9 and still fails a limit of 0.9.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& pair : pairs)
      list.push_back({{"first", pair.first}, {"second", pair.second}, {"similarity", std::round(pair.similarity * 1000) / 1000}});
    out << list.dump() << "\n";
  } else {
    // n boards make n(n-1)/2 pairs, so 5 boards make 10. This counts the pairs there are, not the
    // `top` listed below.
    out << fmt::format("{} boards, {} pairs compared; the most alike:\n", boards.size(), boards.size() * (boards.size() - 1) / 2);
    for (const auto& pair : pairs) out << fmt::format("  {} and {}: {:.3f}\n", pair.first, pair.second, pair.similarity);
  }
  // With --limit, a pair more alike than it fails the check.
  return pairs.front().similarity > *limit ? EXIT_FAILED : EXIT_OK;
}

}  // namespace tavron::levels
