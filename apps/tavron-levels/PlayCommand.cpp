// play FILE --taps LIST: the taps played through the game's own input path, the outcome as JSON.
#include <cmath>
#include <fstream>
#include <ostream>

#include <nlohmann/json.hpp>

#include "apps/tavron-levels/CommandSupport.h"
#include "apps/tavron-levels/LevelTool.h"
#include "game/bot/TapSequencePlayer.h"

namespace tavron::levels {

namespace {

using namespace VelkGames::Tavron::Bot;

// Times are rounded to milliseconds, and a screw, hole or plate the event does not name is left
// out rather than written empty.
nlohmann::ordered_json EventJson(const BoardEvent& event) {
  nlohmann::ordered_json json;
  json["t"] = std::round(event.time * 1000) / 1000;
  json["event"] = BoardEventKindName(event.kind);
  if (!event.screw.empty()) json["screw"] = event.screw;
  if (!event.hole.empty()) json["hole"] = event.hole;
  if (!event.plate.empty()) json["plate"] = event.plate;
  return json;
}

// Compares against OutcomeName, so --expect takes exactly the spellings the JSON reports. Any
// other name gives nullopt, which the caller turns into a usage error.
std::optional<Outcome> OutcomeNamed(const std::string& name) {
  for (Outcome outcome : {Outcome::Won, Outcome::FailedOutOfSpace, Outcome::FailedOutOfTime, Outcome::Unfinished})
    if (name == OutcomeName(outcome)) return outcome;
  return std::nullopt;
}

}  // namespace

// Bad arguments, taps or analytics path end in EXIT_USAGE before anything is played. After the
// play the JSON is always written first, and only then do the checks decide the exit code, so a
// failed check still leaves the full report.
int PlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto parsed = ToolArguments::Parse(args, {{"taps", "taps-file", "pace", "expect", "margin", "analytics"}, {}}, error);
  if (!parsed || parsed->positional().size() != 1) {
    err << "play: " << (parsed ? "name one level file" : error) << "\n";
    return EXIT_USAGE;
  }
  const auto pace = parsed->Number("pace", 0, 0, 3600, error);
  const auto margin = parsed->Number("margin", 0, 0, 100, error);
  std::optional<Outcome> expected;
  if (const auto name = parsed->Value("expect")) {
    expected = OutcomeNamed(*name);
    if (!expected) error = "option --expect: unknown outcome \"" + *name + "\"";
  }
  // An unknown --expect name leaves both numbers valid and shows only in `error`, so the text must
  // be tested too.
  if (!pace || !margin || !error.empty()) {
    err << "play: " << error << "\n";
    return EXIT_USAGE;
  }
  const auto level = LoadLevelOrReport(parsed->positional().front(), err);
  if (!level) return EXIT_FAILED;
  const auto taps = ReadTaps(*parsed, *level, true, error);
  if (!taps) {
    err << "play: " << error << "\n";
    return EXIT_USAGE;
  }

  // The game's analytics of the play go to --analytics, appended, for the funnel report; a
  // file that cannot take them is said before playing, not found out afterwards.
  const std::string analytics = parsed->Value("analytics").value_or("");
  // Opening in append mode creates a missing file and leaves the contents of an existing one
  // alone.
  if (!analytics.empty() && !std::ofstream(analytics, std::ios::app)) {
    err << "play: cannot write the analytics file " << analytics << "\n";
    return EXIT_USAGE;
  }
  HeadlessGame game(HeadlessGame::Options{.frameSeconds = HeadlessGame::FAST_FRAME_SECONDS, .analyticsFile = analytics});
  const PlayReport report = PlayTaps(game, *level, *taps, {*pace});

  nlohmann::ordered_json json;
  json["level"] = level->id;
  json["outcome"] = OutcomeName(report.outcome);
  json["time"] = std::round(report.time * 1000) / 1000;
  json["duration"] = level->duration;
  json["taps"] = taps->size();
  json["taps_played"] = report.tapsPlayed;
  json["events"] = nlohmann::ordered_json::array();
  for (const auto& event : report.events) json["events"].push_back(EventJson(event));
  json["plates_left"] = report.platesLeft;
  if (!report.error.empty()) json["error"] = report.error;
  out << json.dump(2) << "\n";

  if (!report.error.empty()) err << "play: " << report.error << "\n";
  // Without --expect a lost or unfinished play is not a failure in itself; the outcome is just
  // reported.
  if (expected && report.outcome != *expected) {
    err << "play: " << level->id << ": expected " << OutcomeName(*expected) << ", the taps gave "
        << OutcomeName(report.outcome) << "\n";
    return EXIT_FAILED;
  }
  // The level's duration must be at least `margin` times the time the taps took. Taps of 20 s with
  // a margin of 1.5 need 30 s, so a duration of 25 fails. A margin of 0, the default, or a level
  // without a duration skips the check.
  if (*margin > 0 && level->duration > 0 && report.time * *margin > level->duration) {
    err << "play: " << level->id << ": the taps took " << report.time << " s; a duration of " << level->duration
        << " s leaves less than " << *margin << " times that\n";
    return EXIT_FAILED;
  }
  return report.error.empty() ? EXIT_OK : EXIT_FAILED;
}

}  // namespace tavron::levels
