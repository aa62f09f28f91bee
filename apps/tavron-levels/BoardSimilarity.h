#pragma once
// How alike two boards look to a player. Each board is laid over a fine grid about its centre;
// a point of the grid is labelled by the plate on top there (its layer and its way out) or
// left empty, and the board's holes are marked. The likeness is the share of points covered
// by either board on which both agree (plates count four parts, holes one), taken at the
// best of the board as it stands, mirrored either way, or turned half round: a board and its
// mirror image play alike. 1 is the same board, 0 nothing in common.
#include <string>
#include <vector>

#include "game/puzzle/levelfile/LevelFile.h"

namespace tavron::levels {

class BoardFingerprint {
 public:
  static constexpr float STEP = 0.25f;  // board units between grid points
  static constexpr int SPAN = 72;       // grid points on a side: boards up to 18 units

  explicit BoardFingerprint(const VelkGames::Tavron::Levels::LevelFile& level);

  const std::string& id() const { return id_; }
  // Label of the plate on top at a grid point (0: no plate); the direction as seen after
  // `flip` (0 as it is, 1 mirrored left to right, 2 upside down, 3 both, a half turn).
  int PlateLabel(int col, int row, int flip) const;
  bool HoleAt(int col, int row) const { return holes_[row * SPAN + col]; }
  // Every plate and hole point lies within this many points of the centre, either way.
  int reach() const { return reach_; }

 private:
  std::string id_;
  std::vector<unsigned char> layer_;      // 0 empty, else layer + 1 of the plate on top
  std::vector<unsigned char> direction_;  // its direction, in eighths of a turn
  std::vector<bool> holes_;
  int reach_ = 0;
};

double BoardSimilarity(const BoardFingerprint& a, const BoardFingerprint& b);

struct SimilarPair {
  std::string first, second;
  double similarity = 0;
};

// The most alike pairs among the boards, most alike first, at most `count` of them.
std::vector<SimilarPair> ClosestPairs(const std::vector<BoardFingerprint>& boards, size_t count);

}  // namespace tavron::levels
