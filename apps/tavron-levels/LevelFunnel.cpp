/*
 * Turns analytics lines into one row of counts and times per level number and board. AddFile cuts
 * a file into lines and gives each to AddLine, which checks the whole line before it touches the
 * tally, so a damaged line adds a problem and changes no counts. Tallies live as long as the
 * object and carry over from file to file: an attempt started at the end of one file can be closed
 * by the next, so files belong in the order they were written. Rows copies the result out at the
 * end.
 */
#include "apps/tavron-levels/LevelFunnel.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include "game/puzzle/levelfile/BoundedJsonParser.h"

namespace tavron::levels {

namespace {

using nlohmann::json;
using VelkGames::Tavron::Levels::BoundedJsonParser;
using VelkGames::Tavron::Levels::JsonBounds;

constexpr const char* kStarted = "level_started";
constexpr const char* kCompleted = "level_completed";
constexpr const char* kFailed = "level_failed";

// Analytics lines are flat; anything nesting deeper or holding long lists is not one.
constexpr JsonBounds kLineBounds{.maxNesting = 6, .maxListLength = 64, .maxObjectKeys = 64};

// A lone '\r' counts as blank, so empty lines in a file with Windows line ends are no problem
// lines. An empty view is blank too.
bool IsBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

// Whole numbers pass as well and come back as double. Text, null and the like give nullopt, which
// AddLine reports as a field of the wrong kind.
std::optional<double> FiniteNumber(const json& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

}  // namespace

// Takes a copy, so the sort leaves the row's own times in the order they were logged. With an odd
// count the middle value is the answer: {3, 1, 2} gives 2. With an even count it is the mean of
// the two in the middle: {4, 1, 3, 2} sorts to 1, 2, 3, 4, middle is 2, and (2 + 3) / 2 gives 2.5.
std::optional<double> FunnelRow::Median(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

bool LevelFunnel::AddFile(const std::filesystem::path& file, std::string& error) {
  std::error_code code;
  // On some systems a folder opens like a file and fails only on the first read, so it is turned
  // away here by name. For a missing path this is false, and the open below reports it.
  if (std::filesystem::is_directory(file, code)) {
    error = file.string() + " is a folder, not an analytics file";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  // Read in blocks, so one endless line costs no more memory than the longest a line may be.
  const std::string name = file.string();
  std::string line;
  bool tooLong = false;
  std::size_t lineNumber = 1;
  // Closes the line gathered so far and resets the state for the next. An overlong line is
  // reported here once, at its end, and still takes its number, so the numbers after it stay
  // right.
  auto finish = [&] {
    const std::string where = name + ":" + std::to_string(lineNumber);
    if (tooLong) Problem(where, "longer than " + std::to_string(MAX_LINE_BYTES) + " bytes, not an analytics line");
    else AddLine(line, where);
    line.clear();
    tooLong = false;
    ++lineNumber;
  };
  char block[16384];
  // The last block is usually short: read() then fails, but gcount() still tells how many bytes
  // came. A file of 20000 bytes gives 16384, then 3616, and the next try gives 0 and ends the
  // loop.
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    const std::string_view chunk(block, static_cast<std::size_t>(in.gcount()));
    std::size_t from = 0;
    // from may equal the chunk's size when a block ends in a newline; the piece is then empty and
    // the loop breaks. For "ab\ncd" the first piece is "ab" and closes a line, while "cd" stays in
    // line to be continued by the next block.
    while (from <= chunk.size()) {
      const std::size_t newline = chunk.find('\n', from);
      const std::string_view piece = chunk.substr(from, newline == std::string_view::npos ? chunk.npos : newline - from);
      if (!tooLong) {
        // Exactly 65536 bytes still pass. One more drops what was gathered, and the rest of the
        // line is skipped until its newline.
        if (line.size() + piece.size() > MAX_LINE_BYTES) {
          tooLong = true;
          line.clear();
        } else {
          line.append(piece);
        }
      }
      if (newline == std::string_view::npos) break;
      finish();
      from = newline + 1;
    }
  }
  // Reaching the end also sets the fail state, so only bad() tells a real read error. Lines taken
  // before the error stay in the tallies.
  if (in.bad()) {
    error = "reading " + name + " failed at line " + std::to_string(lineNumber);
    return false;
  }
  // A file that ends in a newline leaves line empty and adds nothing here. The flag is asked too,
  // because an overlong line has had its text cleared.
  if (!line.empty() || tooLong) finish();  // a last line with no newline (cut off, often)
  return true;
}

void LevelFunnel::AddLine(std::string_view text, const std::string& where) {
  if (IsBlank(text)) return;
  // Damaged lines count as read; blank ones do not, nor do overlong ones, which never get this
  // far.
  ++linesRead_;
  BoundedJsonParser::Error parseError;
  const auto parsed = BoundedJsonParser(kLineBounds).Parse(text, parseError);
  if (!parsed) return Problem(where, "not a JSON line (" + parseError.ToString() + ")");
  const json& line = *parsed;
  if (!line.is_object()) return Problem(where, "not a JSON object");
  const auto event = line.find("event");
  if (event == line.end() || !event->is_string()) return Problem(where, "no \"event\" name");
  const std::string name = event->get<std::string>();
  // Decided before level and fields are looked at, so other events may have any shape there
  // without being reported.
  if (name != kStarted && name != kCompleted && name != kFailed) {
    ++otherEvents_;
    return;
  }
  const auto level = line.find("level");
  // A number written as 7.0 is not an integer to the parser and is refused. The upper bound keeps
  // the later get<int>() from cutting the value.
  if (level == line.end() || !level->is_number_integer() || level->get<std::int64_t>() < 0 ||
      level->get<std::int64_t>() > std::numeric_limits<int>::max())
    return Problem(where, "\"level\" is not a level number");
  // Stands in when a line has no fields, so the lookups below need no special case. It is static
  // because the reference bound to it must not outlive it.
  static const json kNoFields = json::object();
  const auto fieldsAt = line.find("fields");
  if (fieldsAt != line.end() && !fieldsAt->is_object()) return Problem(where, "\"fields\" is not an object");
  const json& fields = fieldsAt == line.end() ? kNoFields : *fieldsAt;

  std::string levelId;
  if (const auto id = fields.find("levelId"); id != fields.end()) {
    if (!id->is_string()) return Problem(where, "\"levelId\" is not text");
    levelId = id->get<std::string>();
  }
  std::optional<double> gameTime;
  if (const auto at = fields.find("gameTime"); at != fields.end()) {
    gameTime = FiniteNumber(*at);
    if (!gameTime) return Problem(where, "\"gameTime\" is not a number");
  }
  std::optional<double> seconds;
  if (const auto took = fields.find("seconds"); took != fields.end()) {
    seconds = FiniteNumber(*took);
    if (!seconds || *seconds < 0) return Problem(where, "\"seconds\" is not a time of 0 or more");
  }
  std::string reason = "unknown";
  if (const auto why = fields.find("reason"); why != fields.end()) {
    if (!why->is_string()) return Problem(where, "\"reason\" is not text");
    reason = why->get<std::string>();
  }
  bool resumed = false;
  if (const auto again = fields.find("resumed"); again != fields.end()) {
    if (!again->is_boolean()) return Problem(where, "\"resumed\" is not true or false");
    resumed = again->get<bool>();
  }

  // The first line for a key creates its row, which is why this waits until all the checks have
  // passed. Lines without a levelId share the empty id and get a row apart from those that name
  // their board.
  Tally& tally = tallies_[Key{level->get<int>(), levelId}];
  FunnelRow& row = tally.row;
  row.level = level->get<int>();
  row.levelId = levelId;
  if (name == kStarted) {
    // Returns without touching startedAt, so the time still runs from the first start: started at
    // 100, resumed at 130 and won at 160 gives 60 seconds.
    if (resumed) {
      ++row.resumes;
      return;
    }
    ++row.starts;
    // Replaces the start of an attempt that never ended; a start line without a gameTime clears
    // it, so no time is worked out from the older one.
    tally.startedAt = gameTime;
    return;
  }
  // An older line without the time taken: the game time since the attempt's start.
  if (!seconds && gameTime && tally.startedAt && *gameTime >= *tally.startedAt) seconds = *gameTime - *tally.startedAt;
  // Cleared even when the line gave its own seconds, so a second end without a new start cannot be
  // timed from this one.
  tally.startedAt.reset();
  if (name == kCompleted) {
    ++row.wins;
    if (seconds) row.wonSeconds.push_back(*seconds);
  } else {
    ++row.losses;
    ++row.reasons[reason];
  }
  // Wins and losses both land here, but only when a time is known, so the list can be shorter than
  // wins + losses.
  if (seconds) row.endedSeconds.push_back(*seconds);
}

// The map is sorted by Key, by number and then by id, so the rows come out in that order without a
// sort.
std::vector<FunnelRow> LevelFunnel::Rows() const {
  std::vector<FunnelRow> rows;
  rows.reserve(tallies_.size());
  for (const auto& [key, tally] : tallies_) rows.push_back(tally.row);
  return rows;
}

}  // namespace tavron::levels
