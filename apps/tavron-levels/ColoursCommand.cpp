// colours PATH...: how far apart each board's plate colours stay, with normal sight and for
// each colour-vision deficiency, as a Markdown table (docs/colours.md is its output).
#include <algorithm>
#include <cmath>
#include <ostream>

#include <fmt/format.h>

#include "apps/tavron-levels/CommandSupport.h"
#include "apps/tavron-levels/LevelInputs.h"
#include "apps/tavron-levels/LevelTool.h"
#include "apps/tavron-levels/PlateColourSpread.h"

namespace tavron::levels {

namespace {

// A difference that is not finite means there is no pair to compare, and is shown as a dash.
std::string Figure(double difference) { return std::isfinite(difference) ? fmt::format("{:.1f}", difference) : "-"; }

}  // namespace

int ColoursCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto parsed = ToolArguments::Parse(args, {{"limit"}, {}}, error);
  if (!parsed || parsed->positional().empty()) {
    err << "colours: " << (parsed ? "name at least one level file or folder" : error) << "\n";
    return EXIT_USAGE;
  }
  // With the default limit of 0, no difference of zero or more falls below it, so the command then
  // only reports.
  const auto limit = parsed->Number("limit", 0, 0, 100, error);
  if (!limit) {
    err << "colours: " << error << "\n";
    return EXIT_USAGE;
  }
  const LevelInputs inputs = CollectLevelInputs(parsed->positional());
  for (const auto& message : inputs.unreadable) err << message << "\n";
  for (const auto& message : inputs.catalogueErrors) err << message << "\n";
  // Every input problem is printed before stopping, and no part of the table has been written yet.
  if (!inputs.unreadable.empty() || !inputs.catalogueErrors.empty()) return EXIT_USAGE;

  const auto& visions = eng::ColourVision::ALL;
  out << "| level | colours |";
  for (eng::Vision vision : visions) out << " " << eng::ColourVision::Name(vision) << " |";
  out << " closest pair |\n|---|---|";
  // The separator must have as many cells as the header: level, colours, one for each way of
  // seeing, and the closest pair.
  for (size_t i = 0; i < visions.size(); ++i) out << "---|";
  out << "---|\n";
  // The comparisons below need a fresh ClosestColours to start with a difference larger than any
  // real one.
  std::array<ClosestColours, visions.size()> worst;
  std::array<std::string, visions.size()> worstLevel;
  std::vector<std::string> below;
  for (const auto& file : inputs.levelFiles) {
    const auto level = LoadLevelOrReport(file, err);
    if (!level) return EXIT_FAILED;
    const PlateColourSpread spread = PlateColourSpread::Of(*level);
    out << "| " << level->id << " | " << spread.colours << " |";
    // Points into this level's spread, so it is used only within this pass of the loop. The strict
    // comparison lets the earlier way of seeing keep a tie: of 12, 8 and 8, the second is chosen.
    const ClosestColours* closest = nullptr;
    for (size_t i = 0; i < visions.size(); ++i) {
      const ClosestColours& c = spread.closest[i];
      out << " " << Figure(c.difference) << " |";
      if (!closest || c.difference < closest->difference) closest = &c;
      // A tie between levels likewise stays with the one read first.
      if (c.difference < worst[i].difference) worst[i] = c, worstLevel[i] = level->id;
    }
    out << " " << (closest && std::isfinite(closest->difference) ? closest->first + " / " + closest->second : "-") << " |\n";
    // A difference equal to the limit passes. The test uses the unrounded value, so with a limit
    // of 10, a difference of 9.96 is listed although it prints as 10.0.
    if (spread.Smallest() < *limit)
      below.push_back(fmt::format("{}: {} and {} are {:.1f} apart, under {:.1f}", level->id, closest->first,
                                  closest->second, closest->difference, *limit));
  }
  out << "| **smallest** | |";
  for (size_t i = 0; i < visions.size(); ++i) out << " **" << Figure(worst[i].difference) << "** |";
  out << " |\n\nSmallest per way of seeing:\n\n";
  // The level and its pair are left out when no level supplied a smallest difference for that way
  // of seeing.
  for (size_t i = 0; i < visions.size(); ++i)
    out << "- " << eng::ColourVision::Name(visions[i]) << ": " << Figure(worst[i].difference)
        << (worstLevel[i].empty() ? "" : fmt::format(" ({}, {} / {})", worstLevel[i], worst[i].first, worst[i].second)) << "\n";
  // These lines go to the error stream, which keeps the Markdown output free of them, and a single
  // one makes the command fail.
  for (const std::string& line : below) err << "colours: " << line << "\n";
  return below.empty() ? EXIT_OK : EXIT_FAILED;
}

}  // namespace tavron::levels
