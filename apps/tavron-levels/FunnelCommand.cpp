// funnel FILE...: the level funnel of the game's analytics lines, per level.
#include <cmath>
#include <cstdio>
#include <ostream>

#include <nlohmann/json.hpp>

#include "apps/tavron-levels/LevelFunnel.h"
#include "apps/tavron-levels/LevelTool.h"
#include "apps/tavron-levels/ToolArguments.h"

namespace tavron::levels {

namespace {

std::string Seconds(const std::optional<double>& seconds) {
  if (!seconds) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", *seconds);
  return text;
}

// Joins the counts into one cell: 3 for reason x and 1 for reason y give "x 3, y 1".
std::string Reasons(const FunnelRow& row) {
  if (row.reasons.empty()) return "-";
  std::string text;
  for (const auto& [reason, count] : row.reasons) text += (text.empty() ? "" : ", ") + reason + " " + std::to_string(count);
  return text;
}

// Text that is already too wide is returned whole, never cut, so a large number pushes its row out
// of line but keeps its digits. Numbers use the default, which puts the spaces in front.
std::string Padded(std::string text, std::size_t width, bool right = true) {
  if (text.size() >= width) return text;
  const std::string pad(width - text.size(), ' ');
  return right ? pad + text : text + pad;
}

void PrintTable(const std::vector<FunnelRow>& rows, std::ostream& out) {
  // Starts at 2, the width of the heading "id", so the heading fits when every id is empty.
  std::size_t idWidth = 2;
  for (const FunnelRow& row : rows) idWidth = std::max(idWidth, row.levelId.size());
  // The spacing of this heading matches the widths passed to Padded below (6, 6, 6, 10, 5, 8, 12);
  // change them together.
  out << Padded("level", 5) << "  " << Padded("id", idWidth, false)
      << "  starts    won   lost  unfinished  win %  median s  median won s  failure reasons\n";
  for (const FunnelRow& row : rows) {
    // The 100.0 makes the division a floating-point one before rounding, so 2 wins in 3 starts
    // show as 67. A row without starts shows a dash instead of dividing by zero.
    const std::string winShare = row.starts > 0 ? std::to_string(static_cast<int>(std::lround(100.0 * row.wins / row.starts))) : "-";
    out << Padded(std::to_string(row.level), 5) << "  " << Padded(row.levelId.empty() ? "-" : row.levelId, idWidth, false)
        << "  " << Padded(std::to_string(row.starts), 6) << " " << Padded(std::to_string(row.wins), 6) << " "
        << Padded(std::to_string(row.losses), 6) << "  " << Padded(std::to_string(row.Unfinished()), 10) << "  "
        << Padded(winShare, 5) << "  " << Padded(Seconds(FunnelRow::Median(row.endedSeconds)), 8) << "  "
        << Padded(Seconds(FunnelRow::Median(row.wonSeconds)), 12) << "  " << Reasons(row) << "\n";
  }
}

// The ordered JSON type keeps the keys in the order they are set here.
nlohmann::ordered_json RowJson(const FunnelRow& row) {
  nlohmann::ordered_json json;
  json["level"] = row.level;
  json["levelId"] = row.levelId;
  json["starts"] = row.starts;
  json["wins"] = row.wins;
  json["losses"] = row.losses;
  json["unfinished"] = row.Unfinished();
  json["resumes"] = row.resumes;
  json["reasons"] = row.reasons;
  const auto median = FunnelRow::Median(row.endedSeconds);
  const auto medianWon = FunnelRow::Median(row.wonSeconds);
  // A level without a median gets null and not a missing key, so every line has the same keys.
  json["medianSeconds"] = median ? nlohmann::ordered_json(*median) : nlohmann::ordered_json();
  json["medianWonSeconds"] = medianWon ? nlohmann::ordered_json(*medianWon) : nlohmann::ordered_json();
  return json;
}

}  // namespace

// Tells two kinds of trouble apart: a file that cannot be added ends the run before any row is
// printed, while damaged lines are listed, the rows are still printed, and only the exit code
// reports the damage.
int FunnelCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto parsed = ToolArguments::Parse(args, {{}, {"json"}}, error);
  if (!parsed || parsed->positional().empty()) {
    err << "funnel: " << (parsed ? "name one or more analytics files (analytics.jsonl in the game's data folder)" : error)
        << "\n";
    return EXIT_USAGE;
  }
  // All files feed this one funnel and the rows are taken once at the end, so the output is not
  // split by file.
  LevelFunnel funnel;
  for (const std::string& file : parsed->positional()) {
    if (!funnel.AddFile(file, error)) {
      err << "funnel: " << error << "\n";
      return EXIT_USAGE;
    }
  }
  // Problems go to the error stream, which keeps the --json output readable line by line.
  for (const std::string& problem : funnel.problems()) err << "funnel: " << problem << "\n";

  const std::vector<FunnelRow> rows = funnel.Rows();
  if (parsed->Has("json")) {
    for (const FunnelRow& row : rows) out << RowJson(row).dump() << "\n";
  } else {
    PrintTable(rows, out);
    // The closing summary belongs to the table alone; with --json it would be a line that is not
    // JSON.
    out << funnel.linesRead() << " lines read from " << parsed->positional().size() << " file"
        << (parsed->positional().size() == 1 ? "" : "s");
    if (!funnel.problems().empty()) out << ", " << funnel.problems().size() << " damaged (skipped, listed on stderr)";
    if (funnel.otherEvents() > 0) out << ", " << funnel.otherEvents() << " other events passed over";
    out << "\n";
  }
  return funnel.problems().empty() ? EXIT_OK : EXIT_FAILED;
}

}  // namespace tavron::levels
