#pragma once
// The level funnel for level designers, read from the game's analytics lines
// (analytics.jsonl: {"time":..., "event":"level_started", "level":7, "fields":{...}}):
// per level, how many attempts started, were won and were lost, why they were lost, and
// how long they took. A level is the number the game reported together with the board
// played ("levelId"), so a replay of an early board at a higher number stays apart.
//
// A damaged line (cut off by a crash, not JSON, a field of the wrong kind) is skipped and
// named by file and line; events other than the three level reports are passed over.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavron::levels {

struct FunnelRow {
  int level = 0;
  std::string levelId;  // empty when the lines do not name the board
  int starts = 0;
  int wins = 0;
  int losses = 0;
  int resumes = 0;                       // starts that only resumed an attempt under way
  std::map<std::string, int> reasons;    // why levels were lost ("out_of_space", ...)
  std::vector<double> endedSeconds;      // time of every won or lost attempt that says it
  std::vector<double> wonSeconds;

  // Started and neither won nor lost (left, or still being played when the log ends).
  int Unfinished() const { return starts > wins + losses ? starts - wins - losses : 0; }
  static std::optional<double> Median(std::vector<double> values);
};

class LevelFunnel {
 public:
  static constexpr std::size_t MAX_LINE_BYTES = 64 * 1024;

  // Reads every line of `file`, in order; false (with `error` set) when it cannot be read.
  bool AddFile(const std::filesystem::path& file, std::string& error);
  // One line; `where` names it in problems ("analytics.jsonl:12").
  void AddLine(std::string_view line, const std::string& where);

  // The levels in order of number, then board.
  std::vector<FunnelRow> Rows() const;
  const std::vector<std::string>& problems() const { return problems_; }
  int linesRead() const { return linesRead_; }
  int otherEvents() const { return otherEvents_; }

 private:
  struct Key {
    int level;
    std::string levelId;
    bool operator<(const Key& other) const {
      return level != other.level ? level < other.level : levelId < other.levelId;
    }
  };
  struct Tally {
    FunnelRow row;
    std::optional<double> startedAt;  // game time of the open attempt's start
  };

  void Problem(const std::string& where, const std::string& what) { problems_.push_back(where + ": " + what); }

  std::map<Key, Tally> tallies_;
  std::vector<std::string> problems_;
  int linesRead_ = 0;
  int otherEvents_ = 0;
};

}  // namespace tavron::levels
