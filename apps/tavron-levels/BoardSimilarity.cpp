#include "apps/tavron-levels/BoardSimilarity.h"

#include <algorithm>
#include <cmath>

#include "game/puzzle/levelfile/PlateGeometry.h"

namespace tavron::levels {

namespace Levels = VelkGames::Tavron::Levels;

namespace {

constexpr int SPAN = BoardFingerprint::SPAN;

float Coordinate(int index) { return (index - SPAN / 2 + 0.5f) * BoardFingerprint::STEP; }
int Index(float coordinate) {
  return static_cast<int>(std::floor(coordinate / BoardFingerprint::STEP)) + SPAN / 2;
}

int Eighths(eng::Vector2 direction) {
  const double turns = std::atan2(direction.y, direction.x) / (2 * M_PI);
  return static_cast<int>(std::lround(turns * 8 + 8)) % 8;
}

// Where a direction in eighths goes when the board is mirrored: mirrored left to right,
// eighth e becomes 4 - e; upside down, 8 - e.
int Flipped(int eighths, int flip) {
  if (flip & 1) eighths = (12 - eighths) % 8;
  if (flip & 2) eighths = (8 - eighths) % 8;
  return eighths;
}

}  // namespace

BoardFingerprint::BoardFingerprint(const Levels::LevelFile& level)
    : id_(level.id), layer_(SPAN * SPAN, 0), direction_(SPAN * SPAN, 0), holes_(SPAN * SPAN, false) {
  for (int row = 0; row < SPAN; ++row)
    for (int col = 0; col < SPAN; ++col) {
      const Levels::BoardPoint point{Coordinate(col), Coordinate(row)};
      for (const auto& plate : level.plates) {
        if (plate.layer + 1 <= layer_[row * SPAN + col] || !Levels::PlateContains(plate, point)) continue;
        layer_[row * SPAN + col] = static_cast<unsigned char>(plate.layer + 1);
        direction_[row * SPAN + col] = static_cast<unsigned char>(Eighths(plate.direction));
      }
    }
  // A hole marks the grid points within a screw head of it: a few points, the same ones for
  // a hole and its mirror image.
  for (const auto& hole : level.holes) {
    const int col = Index(hole.position.x), row = Index(hole.position.y);
    for (int r = row - 2; r <= row + 2; ++r)
      for (int c = col - 2; c <= col + 2; ++c)
        if (c >= 0 && c < SPAN && r >= 0 && r < SPAN &&
            glm::length(Levels::BoardPoint{Coordinate(c), Coordinate(r)} - hole.position) < 0.3f)
          holes_[r * SPAN + c] = true;
  }
  for (int row = 0; row < SPAN; ++row)
    for (int col = 0; col < SPAN; ++col)
      if (layer_[row * SPAN + col] || holes_[row * SPAN + col]) {
        const int from = std::max({SPAN / 2 - col, col + 1 - SPAN / 2, SPAN / 2 - row, row + 1 - SPAN / 2});
        reach_ = std::max(reach_, from);
      }
}

int BoardFingerprint::PlateLabel(int col, int row, int flip) const {
  // Read the board through the flip: the point (col, row) of the flipped board.
  if (flip & 1) col = SPAN - 1 - col;
  if (flip & 2) row = SPAN - 1 - row;
  const int layer = layer_[row * SPAN + col];
  if (!layer) return 0;
  return layer * 8 + Flipped(direction_[row * SPAN + col], flip);
}

double BoardSimilarity(const BoardFingerprint& a, const BoardFingerprint& b) {
  double best = 0;
  // Only the square about the centre that holds either board matters; the rest is empty in both.
  const int reach = std::max(a.reach(), b.reach());
  const int low = SPAN / 2 - reach, high = SPAN / 2 + reach;
  for (int flip = 0; flip < 4; ++flip) {
    long plateBoth = 0, plateEither = 0, holeBoth = 0, holeEither = 0;
    for (int row = low; row < high; ++row)
      for (int col = low; col < high; ++col) {
        const int la = a.PlateLabel(col, row, 0), lb = b.PlateLabel(col, row, flip);
        if (la || lb) {
          ++plateEither;
          plateBoth += la == lb;
        }
        const int bc = (flip & 1) ? SPAN - 1 - col : col, br = (flip & 2) ? SPAN - 1 - row : row;
        const bool ha = a.HoleAt(col, row), hb = b.HoleAt(bc, br);
        holeEither += ha || hb;
        holeBoth += ha && hb;
      }
    const double plates = plateEither ? double(plateBoth) / plateEither : 1.0;
    const double holes = holeEither ? double(holeBoth) / holeEither : 1.0;
    best = std::max(best, 0.8 * plates + 0.2 * holes);
  }
  return best;
}

std::vector<SimilarPair> ClosestPairs(const std::vector<BoardFingerprint>& boards, size_t count) {
  std::vector<SimilarPair> pairs;
  for (size_t i = 0; i < boards.size(); ++i)
    for (size_t j = i + 1; j < boards.size(); ++j)
      pairs.push_back({boards[i].id(), boards[j].id(), BoardSimilarity(boards[i], boards[j])});
  const size_t kept = std::min(count, pairs.size());
  std::partial_sort(pairs.begin(), pairs.begin() + kept, pairs.end(),
                    [](const SimilarPair& x, const SimilarPair& y) { return x.similarity > y.similarity; });
  pairs.resize(kept);
  return pairs;
}

}  // namespace tavron::levels
