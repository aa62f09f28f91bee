// curve REPORT OUT.png: the catalogue's difficulty and solution length against level number,
// drawn from the JSON lines that `solve --json` prints (one per level, in catalogue order).
#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "apps/tavron-levels/LevelTool.h"
#include "apps/tavron-levels/PictureCanvas.h"
#include "apps/tavron-levels/ToolArguments.h"

namespace tavron::levels {

namespace {

struct CurvePoint {
  double difficulty = 0;
  double moves = 0;
};

// The levels of the report, in order; null with `error` naming the line at fault.
std::optional<std::vector<CurvePoint>> ReadReport(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::vector<CurvePoint> points;
  std::string line;
  // The counter also moves on for blank lines, so the number in an error is the line's place in
  // the file and not the count of levels read.
  for (int number = 1; std::getline(in, line); ++number) {
    // The carriage return is in the set so that an empty line in a file with Windows line ends
    // still counts as blank.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // With exceptions turned off, a broken line yields a discarded value, which the next test
    // turns into an ordinary error.
    const auto json = nlohmann::json::parse(line, nullptr, false);
    // The order matters: both keys must be known to exist before they are indexed, since reading a
    // missing key from a const JSON object is undefined.
    if (json.is_discarded() || !json.is_object() || !json.contains("moves") || !json.contains("difficulty") ||
        !json["moves"].is_number() || !json["difficulty"].is_number()) {
      error = fmt::format("{}: line {}: expected a JSON object with \"moves\" and \"difficulty\" numbers", path, number);
      return std::nullopt;
    }
    points.push_back({json["difficulty"].get<double>(), json["moves"].get<double>()});
  }
  if (points.empty()) {
    error = path + ": no levels in it";
    return std::nullopt;
  }
  return points;
}

// The mean over a window of levels either side: the trend under the level-to-level ups and downs.
std::vector<double> Smoothed(const std::vector<double>& values, int half) {
  std::vector<double> out(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    double sum = 0;
    int n = 0;
    // The window shrinks at the ends instead of being padded. With half = 5, index 0 averages the
    // values 0 to 5, six of them, and index 10 averages 5 to 15, eleven if the list is that long.
    // For k = 0 the index is in range, so n is at least 1 in the division below.
    for (int k = -half; k <= half; ++k) {
      // Signed, because i + k goes below zero near the start and an unsigned index would wrap to a
      // huge one.
      const long j = static_cast<long>(i) + k;
      if (j < 0 || j >= static_cast<long>(values.size())) continue;
      sum += values[j];
      ++n;
    }
    out[i] = sum / n;
  }
  return out;
}

}  // namespace

// Reads and checks everything before any drawing starts, so a bad argument or report leaves no
// picture behind. Both curves share the level axis but have their own vertical scale: difficulty
// on the left, moves on the right.
int CurveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto parsed = ToolArguments::Parse(args, {{"width"}, {}}, error);
  if (!parsed || parsed->positional().size() != 2) {
    err << "curve: " << (parsed ? "name the report of solve --json and the picture to write" : error) << "\n";
    return EXIT_USAGE;
  }
  const auto width = parsed->Number("width", 1200, 300, 8192, error);
  if (!width) {
    err << "curve: " << error << "\n";
    return EXIT_USAGE;
  }
  const auto points = ReadReport(parsed->positional()[0], error);
  if (!points) {
    err << "curve: " << error << "\n";
    return EXIT_USAGE;
  }
  // The height follows from the width: 1200 gives 540, and the least width allowed, 300, gives
  // 135.
  const int w = static_cast<int>(*width), h = w * 9 / 20;
  const float left = 60, right = w - 60.0f, top = 40, bottom = h - 50.0f;
  // Starting at 10 keeps the scale above zero, which yMoves divides by, even if every level in the
  // report has 0 moves.
  double mostMoves = 10;
  for (const auto& p : *points) mostMoves = std::max(mostMoves, p.moves);
  // Rounded up to a full ten so the longest solution stays inside the frame: 43 moves give a scale
  // that ends at 50.
  mostMoves = std::ceil(mostMoves / 10) * 10;
  const size_t n = points->size();
  // A single level is put in the middle, as n - 1 would be a division by zero.
  auto x = [&](size_t i) { return left + (right - left) * (n > 1 ? float(i) / float(n - 1) : 0.5f); };
  // Picture rows grow downwards, hence the subtraction. At width 1200 the frame runs from 40 to
  // 490, so difficulty 5 lands at 265.
  auto yDifficulty = [&](double d) { return bottom - (bottom - top) * float(d / 10.0); };
  auto yMoves = [&](double m) { return bottom - (bottom - top) * float(m / mostMoves); };

  const eng::Color ink(0.2f, 0.2f, 0.25f), grid(0.88f, 0.88f, 0.9f);
  const eng::Color difficultyColour(0.85f, 0.3f, 0.25f), movesColour(0.2f, 0.45f, 0.85f);
  PictureCanvas canvas(w, h, eng::Color(1, 1, 1));
  for (int d = 0; d <= 10; d += 2) {
    canvas.StrokePolyline({{left, yDifficulty(d)}, {right, yDifficulty(d)}}, 1, grid);
    canvas.DrawText(std::to_string(d), {left - 24, yDifficulty(d) - 6}, 12, difficultyColour);
    // The right-hand labels reuse the difficulty grid lines: with a scale of 50 moves, the line
    // for difficulty 4 is marked 20.
    const std::string m = fmt::format("{:.0f}", mostMoves * d / 10);
    canvas.DrawText(m, {right + 8, yDifficulty(d) - 6}, 12, movesColour);
  }
  // Wider steps on long reports keep the labels apart: 100 levels get a line every 10, 101 levels
  // one every 20. Levels are labelled from 0.
  const size_t tick = n > 100 ? 20 : 10;
  for (size_t i = 0; i < n; i += tick) {
    canvas.StrokePolyline({{x(i), top}, {x(i), bottom}}, 1, grid);
    canvas.DrawText(std::to_string(i), {x(i) - 8, bottom + 8}, 12, ink);
  }
  canvas.StrokePolyline({{left, top}, {left, bottom}, {right, bottom}, {right, top}}, 1.5f, ink);

  std::vector<double> difficulty, moves;
  for (const auto& p : *points) {
    difficulty.push_back(p.difficulty);
    moves.push_back(p.moves);
  }
  std::vector<eng::Vector2> movesLine, difficultyLine, trend;
  for (size_t i = 0; i < n; ++i) {
    movesLine.push_back({x(i), yMoves(moves[i])});
    difficultyLine.push_back({x(i), yDifficulty(difficulty[i])});
  }
  // Five levels either side and the level itself make the 11 that the title speaks of; change both
  // together.
  const auto smooth = Smoothed(difficulty, 5);
  for (size_t i = 0; i < n; ++i) trend.push_back({x(i), yDifficulty(smooth[i])});
  // Later strokes cover earlier ones, so the moves go first and the dark trend line last.
  canvas.StrokePolyline(movesLine, 1.5f, movesColour);
  canvas.StrokePolyline(difficultyLine, 1, eng::Color(0.95f, 0.65f, 0.6f));
  for (const auto& p : difficultyLine) canvas.FillCircle(p, 2.2f, difficultyColour);
  canvas.StrokePolyline(trend, 3, eng::Color(0.6f, 0.1f, 0.1f));

  canvas.DrawText("difficulty (1 to 10; dark line: mean of 11 levels)", {left, 12}, 14, difficultyColour);
  const std::string movesTitle = "solution length (moves)";
  canvas.DrawText(movesTitle, {right - PictureCanvas::TextWidth(movesTitle, 14), 12}, 14, movesColour);
  canvas.DrawText("level", {(left + right) / 2 - 15, bottom + 28}, 14, ink);

  const std::string& path = parsed->positional()[1];
  if (!canvas.SavePng(path, error)) {
    err << "curve: " << error << "\n";
    return EXIT_USAGE;
  }
  out << fmt::format("{}: {} levels, {}x{}\n", path, n, w, h);
  return EXIT_OK;
}

}  // namespace tavron::levels
