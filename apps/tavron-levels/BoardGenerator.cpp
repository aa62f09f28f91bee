/*
 * Draws random puzzle boards from a recipe and a seed and returns them as JSON, both as a tree and
 * as laid-out text. A Drawer places the plates, rejects boards with deadlocked or buried plates,
 * pins the plates with screws, opens the board holes and writes the result. These steps share the
 * lists of plates and holes and must keep their order, because later ones read what earlier ones
 * stored. A step that fails leaves a reason, and the next attempt starts from empty lists while
 * the random stream runs on.
 */
#include "apps/tavron-levels/BoardGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>

#include <fmt/format.h>

#include "game/puzzle/board/PlatePalette.h"

namespace tavron::levels {

namespace {

// Positions here are in cell units from the board's lower-left corner: (0, 0) to
// (width, height). The file wants board units about the centre; Output converts.
struct Spot {
  double u = 0, v = 0;
};

double Distance(Spot a, Spot b) { return std::hypot(a.u - b.u, a.v - b.v); }

// A shape in its own box of cells, the box's lower-left corner at (0, 0).
struct Shape {
  std::string name;
  std::vector<std::string> rows;  // grid shapes: rows from the top
  std::vector<Spot> polygon;      // round shapes: the outline instead
  std::vector<Spot> holeSpots;    // where screws may pin it
  int cols = 0, rowCount = 0;
  // The outline alone decides the kind: a round shape has no rows, a grid shape has no polygon.
  bool round() const { return !polygon.empty(); }
};

// Each '#' cell gives a hole spot at its centre. Rows are listed from the top but v grows upwards,
// so the row number is turned over: in "corner" the single cell of the top row gives (0.5, 1.5).
// There must be at least one row, and all rows must be equally long.
Shape GridShape(std::string name, std::vector<std::string> rows) {
  Shape shape{std::move(name), std::move(rows), {}, {}, 0, 0};
  shape.rowCount = static_cast<int>(shape.rows.size());
  shape.cols = static_cast<int>(shape.rows.front().size());
  for (int r = 0; r < shape.rowCount; ++r)
    for (int c = 0; c < shape.cols; ++c)
      if (shape.rows[r][c] == '#') shape.holeSpots.push_back({c + 0.5, shape.rowCount - r - 0.5});
  return shape;
}

Shape RoundShape(std::string name, int cols, int rows, std::vector<Spot> outline, std::vector<Spot> holes) {
  return Shape{std::move(name), {}, std::move(outline), std::move(holes), cols, rows};
}

// A regular octagon that fits the box with a little room at the sides.
Shape Disc(int side) {
  // The first corner stands at 22.5 degrees, so flat sides face the sides of the box. Dividing by
  // the cosine turns the distance to a flat side into the distance to a corner: for side 3, 1.45
  // becomes about 1.57, and 0.05 stays free at each side.
  const double centre = side / 2.0, inner = side / 2.0 - 0.05;
  const double outer = inner / std::cos(M_PI / 8);
  std::vector<Spot> outline;
  for (int k = 0; k < 8; ++k) {
    const double angle = M_PI / 8 + k * M_PI / 4;
    outline.push_back({centre + outer * std::cos(angle), centre + outer * std::sin(angle)});
  }
  std::vector<Spot> holes{{centre, centre}};
  if (side == 3) holes.insert(holes.end(), {{0.6, 1.5}, {2.4, 1.5}, {1.5, 0.6}, {1.5, 2.4}});
  return RoundShape(fmt::format("disc{}", side), side, side, std::move(outline), std::move(holes));
}

// Built once, on the first call, and then shared by reference, so callers copy a shape before
// turning it.
const std::vector<Shape>& ShapeLibrary() {
  static const std::vector<Shape> library = [] {
    std::vector<Shape> shapes{
        GridShape("bar2", {"##"}),
        GridShape("bar3", {"###"}),
        GridShape("bar4", {"####"}),
        GridShape("square", {"##", "##"}),
        GridShape("block", {"###", "###"}),
        GridShape("slab", {"####", "####"}),
        GridShape("corner", {"#.", "##"}),
        GridShape("ell", {"#..", "###"}),
        GridShape("tee", {"###", ".#."}),
        GridShape("skew", {"##.", ".##"}),
        GridShape("cross", {".#.", "###", ".#."}),
        GridShape("cup", {"#.#", "###"}),
        GridShape("bigell", {"#..", "#..", "###"}),
        GridShape("stair", {"#..", "##.", ".##"}),
        GridShape("arch", {"####", "#..#"}),
        Disc(3),
        RoundShape("diamond", 3, 3, {{1.5, 0}, {3, 1.5}, {1.5, 3}, {0, 1.5}}, {{1.5, 1.5}, {0.75, 1.5}, {2.25, 1.5}}),
        RoundShape("hexagon", 3, 2, {{0, 1}, {0.75, 2}, {2.25, 2}, {3, 1}, {2.25, 0}, {0.75, 0}},
                   {{1.5, 1}, {0.8, 1}, {2.2, 1}}),
    };
    return shapes;
  }();
  return library;
}

Shape Turned(const Shape& shape) {  // a quarter turn anticlockwise
  Shape out = shape;
  out.cols = shape.rowCount;
  out.rowCount = shape.cols;
  // A point (u, v) goes to (rowCount - v, u), which keeps the turned box's lower-left corner at
  // (0, 0): in bar2 the spot (1.5, 0.5) goes to (0.5, 1.5).
  auto turn = [&](Spot s) { return Spot{shape.rowCount - s.v, s.u}; };
  for (auto& s : out.polygon) s = turn(s);
  for (auto& s : out.holeSpots) s = turn(s);
  if (!shape.round()) {
    out.rows.assign(out.rowCount, std::string(out.cols, '.'));
    for (int r = 0; r < shape.rowCount; ++r)
      for (int c = 0; c < shape.cols; ++c)
        if (shape.rows[r][c] == '#') {
          // the cell centred at (c + 1/2, rowCount - r - 1/2) turns to (r + 1/2, c + 1/2)
          out.rows[out.rowCount - 1 - c][r] = '#';
        }
  }
  return out;
}

// The game's plate palette: one colour per plate, its name for the plate and its letter
// for the plate's holes.
const auto& PALETTE = VelkGames::Tavron::Board::PlatePalette::Colours();
// Each plate on a board takes its own palette entry, so the largest board needs as many colours as
// it has plates.
static_assert(VelkGames::Tavron::Board::PlatePalette::SIZE == BoardGenerator::MAX_PLATES);

// A shape placed on the board.
struct Plate {
  Shape shape;
  int cellU = 0, cellV = 0;  // the box's lower-left cell
  // A higher layer lies above a lower one. Plates of the same layer may not overlap.
  int layer = 0;
  // The way the plate leaves the board: one step along one axis, with the other part zero.
  int dirU = 0, dirV = 1;
  // In board cells, unlike shape.holeSpots, which are measured in the shape's own box.
  std::vector<Spot> holes;
  std::vector<bool> mask;  // the board samples it covers
  int colour = 0;
  double cornerRadius = 0;
  // An index into plates_, set on the second plate of a pair only; the first plate and single
  // plates keep -1.
  int twin = -1;  // the plate it mirrors

  Spot Global(Spot s) const { return {cellU + s.u, cellV + s.v}; }
};

// Even-odd test with a ray to the right: each edge it crosses flips the answer. An edge counts
// only if its ends lie on different sides of the ray's height, so level edges drop out and the
// division is not by zero.
bool InPolygon(const std::vector<Spot>& outline, Spot p) {
  bool inside = false;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const Spot a = outline[i], b = outline[j];
    if ((a.v > p.v) != (b.v > p.v) && p.u < (b.u - a.u) * (p.v - a.v) / (b.v - a.v) + a.u) inside = !inside;
  }
  return inside;
}

bool ShapeContains(const Shape& shape, Spot local) {
  if (local.u < 0 || local.v < 0 || local.u > shape.cols || local.v > shape.rowCount) return false;
  if (shape.round()) return InPolygon(shape.polygon, local);
  // A point exactly on the right or top edge of the box belongs to the last cell: in bar2, u = 2
  // gives column 1, not 2.
  const int c = std::min(static_cast<int>(local.u), shape.cols - 1);
  const int rFromBottom = std::min(static_cast<int>(local.v), shape.rowCount - 1);
  return shape.rows[shape.rowCount - 1 - rFromBottom][c] == '#';
}

class Drawer {
 public:
  // A board of 5 by 4 cells is checked on 30 by 24 samples. More samples catch finer overlaps but
  // make every mask loop longer.
  static constexpr int SAMPLES = 6;  // per cell side, for overlaps and what shows

  // The recipe is kept by reference and must outlive the Drawer. Every choice comes from the one
  // seeded stream, so adding, dropping or reordering random draws changes the boards that existing
  // seeds give.
  Drawer(const BoardRecipe& recipe, std::uint64_t seed) : recipe_(recipe), random_(seed) {
    sampleCols_ = recipe.width * SAMPLES;
    sampleRows_ = recipe.height * SAMPLES;
  }

  // Tries up to 40 boards, and the first step that fails ends its attempt. The reason is
  // overwritten by each failure, so after 40 it tells of the last one; on success it may still
  // hold an earlier one, so go by the returned value.
  std::optional<GeneratedBoard> Run(const std::string& id, std::string& why) {
    for (int attempt = 0; attempt < 40; ++attempt) {
      plates_.clear();
      freeHoles_.clear();
      hiddenHoles_.clear();
      if (!PlacePlates(why) || !NoDeadlock(why) || !Visible(why) || !PinPlates(why) || !OpenHoles(why)) continue;
      if (auto board = Output(id, why)) return board;
    }
    return std::nullopt;
  }

 private:
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  double Chance() { return std::uniform_real_distribution<double>(0, 1)(random_); }

  bool Mirrored() const { return recipe_.layout != BoardLayout::Free; }

  // Rotate is a half turn about the centre; otherwise left and right change places. On a board 6
  // wide, u = 1.5 goes to 4.5. The free layout gets a mirror image here too, so callers ask
  // Mirrored() before they use it.
  Spot Reflect(Spot s) const {
    if (recipe_.layout == BoardLayout::Rotate) return {recipe_.width - s.u, recipe_.height - s.v};
    return {recipe_.width - s.u, s.v};
  }

  Shape PickShape(int layer) {
    const auto& library = ShapeLibrary();
    for (;;) {
      const Shape& shape = library[Uniform(0, static_cast<int>(library.size()) - 1)];
      if (shape.round() && !recipe_.roundPlates) continue;
      // For a round shape this counts hole spots, not area. In the present library only "slab" has
      // more than 6 and only "bar2" fewer than 3, so these are the two shapes the tests below thin
      // out.
      const int cells = static_cast<int>(shape.holeSpots.size());
      // The lower layers take the broad plates, the top ones the small ones that lie across them.
      if (recipe_.layers > 1 && layer == recipe_.layers - 1 && cells > 6 && Chance() < 0.7) continue;
      if (recipe_.layers > 1 && layer == 0 && cells < 3 && Chance() < 0.6) continue;
      Shape turned = shape;
      for (int turns = Uniform(0, 3); turns > 0; --turns) turned = Turned(turned);
      return turned;
    }
  }

  std::vector<bool> MaskOf(const Plate& plate) const {
    std::vector<bool> mask(sampleCols_ * sampleRows_, false);
    for (int b = 0; b < sampleRows_; ++b)
      for (int a = 0; a < sampleCols_; ++a) {
        // Samples are taken at their centres, which do not fall on a cell border. Two plates that
        // merely share an edge therefore have no sample in common.
        const Spot local{(a + 0.5) / SAMPLES - plate.cellU, (b + 0.5) / SAMPLES - plate.cellV};
        mask[b * sampleCols_ + a] = ShapeContains(plate.shape, local);
      }
    return mask;
  }

  // Only plates of the same layer are compared; lying across plates of other layers is what makes
  // the puzzle. The plate's mask must be filled in first.
  bool Overlaps(const Plate& plate) const {
    for (const auto& other : plates_) {
      if (other.layer != plate.layer) continue;
      for (size_t i = 0; i < plate.mask.size(); ++i)
        if (plate.mask[i] && other.mask[i]) return true;
    }
    return false;
  }

  // The plate's mirror image under the layout's symmetry.
  Plate TwinOf(const Plate& plate) const {
    Plate twin = plate;
    Shape& shape = twin.shape;
    const bool rotate = recipe_.layout == BoardLayout::Rotate;
    // Flips a point inside the shape's own box. The box itself is moved separately, through cellU
    // and cellV.
    auto flip = [&](Spot s) { return rotate ? Spot{shape.cols - s.u, shape.rowCount - s.v} : Spot{shape.cols - s.u, s.v}; };
    for (auto& s : shape.polygon) s = flip(s);
    for (auto& s : shape.holeSpots) s = flip(s);
    if (!shape.round()) {
      for (auto& row : shape.rows) std::reverse(row.begin(), row.end());
      if (rotate) std::reverse(shape.rows.begin(), shape.rows.end());
    }
    // The distance from the right edge becomes the distance from the left: on a board 8 wide, a
    // box of 3 columns at cell 1 moves to 8 - 1 - 3 = 4.
    twin.cellU = recipe_.width - plate.cellU - shape.cols;
    if (rotate) twin.cellV = recipe_.height - plate.cellV - shape.rowCount;
    twin.dirU = -plate.dirU;
    if (rotate) twin.dirV = -plate.dirV;
    // Taken last, because the mask depends on the flipped shape and on the new cell position.
    twin.mask = MaskOf(twin);
    return twin;
  }

  void PickDirection(Plate& plate) {
    static constexpr int DIRECTIONS[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    const int pick = Uniform(0, 3);
    plate.dirU = DIRECTIONS[pick][0];
    plate.dirV = DIRECTIONS[pick][1];
  }

  // Draws random plates and keeps those that fit until the wanted number stands. On a symmetric
  // board a plate is either its own mirror image or comes with a twin, so the set of plates as a
  // whole stays symmetric, which the pinning and the board holes rely on.
  bool PlacePlates(std::string& why) {
    const int wanted = recipe_.plates;
    int placed = 0, failures = 0;
    std::vector<int> colours(PALETTE.size());
    for (size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<int>(i);
    // Plates take the shuffled colours by their place in the list, so no colour is used twice on a
    // board.
    std::shuffle(colours.begin(), colours.end(), random_);
    while (placed < wanted) {
      // Every pass counts towards the 400, those that place a plate too. The limit ends the loop
      // when the remaining space fits nothing.
      if (++failures > 400) {
        why = fmt::format("only {} of {} plates found room", placed, wanted);
        return false;
      }
      // Layers are filled from the bottom in about equal shares: 7 plates in 3 layers go 3, 2 and
      // 2.
      const int layer = std::min(recipe_.layers - 1, placed * recipe_.layers / wanted);
      Plate plate;
      plate.shape = PickShape(layer);
      plate.layer = layer;
      // Must come before the position is drawn, since a shape larger than the board would give
      // Uniform a range whose end lies below its start.
      if (plate.shape.cols > recipe_.width || plate.shape.rowCount > recipe_.height) continue;
      plate.cellU = Uniform(0, recipe_.width - plate.shape.cols);
      plate.cellV = Uniform(0, recipe_.height - plate.shape.rowCount);
      PickDirection(plate);
      plate.cornerRadius = plate.shape.round() ? 0.05 : (Chance() < 0.3 ? 0.4 : 0.15);
      plate.mask = MaskOf(plate);
      if (Overlaps(plate)) continue;
      if (!Mirrored()) {
        plate.colour = colours[placed];
        plates_.push_back(std::move(plate));
        ++placed;
        continue;
      }
      Plate twin = TwinOf(plate);
      if (twin.mask == plate.mask) {
        // A plate on the axis is its own mirror image only if its way out is too.
        if (twin.dirU != plate.dirU || twin.dirV != plate.dirV) {
          // In the mirror layout only a sideways direction differs from its image, so up or down
          // is chosen instead. Under a half turn every direction differs from its image, so such a
          // plate is drawn again.
          if (recipe_.layout == BoardLayout::Mirror) {
            plate.dirU = 0;
            plate.dirV = Chance() < 0.5 ? 1 : -1;
          } else {
            continue;
          }
        }
        plate.colour = colours[placed];
        plates_.push_back(std::move(plate));
        ++placed;
        continue;
      }
      // A pair needs two places. When one is left, only a plate that is its own mirror image can
      // take it.
      if (placed + 2 > wanted) continue;
      bool apart = true;
      for (size_t i = 0; i < plate.mask.size(); ++i)
        if (plate.mask[i] && twin.mask[i]) apart = false;
      // The plate is not in plates_ yet, so Overlaps can not see it when it tests the twin; the
      // loop above compares the two directly.
      if (!apart || Overlaps(twin)) continue;
      plate.colour = colours[placed];
      twin.colour = colours[placed + 1];
      plates_.push_back(std::move(plate));
      // The original goes in first, so its index is known here and its holes are ready when
      // PinPlates reaches the twin.
      twin.twin = static_cast<int>(plates_.size()) - 1;
      plates_.push_back(std::move(twin));
      placed += 2;
    }
    return true;
  }

  // The samples a plate passes over on its way off the board, where it starts included.
  std::vector<bool> PathOf(const Plate& plate) const {
    std::vector<bool> path = plate.mask;
    for (int b = 0; b < sampleRows_; ++b)
      for (int a = 0; a < sampleCols_; ++a) {
        if (!plate.mask[b * sampleCols_ + a]) continue;
        // Walks from each covered sample in the plate's direction, one sample at a time, to the
        // edge of the board.
        for (int x = a, y = b; x >= 0 && y >= 0 && x < sampleCols_ && y < sampleRows_; x += plate.dirU, y += plate.dirV)
          path[y * sampleCols_ + x] = true;
      }
    return path;
  }

  // Plates of one layer that stand in each other's way, round a ring (the simplest: two
  // plates facing each other), can never leave: such a board is lost before it starts.
  bool NoDeadlock(std::string& why) {
    // Builds a graph of which plate blocks which, then looks for a ring in it. A plate moving
    // right towards one that moves left gives two entries, each blocking the other, and that is
    // already a ring.
    const size_t n = plates_.size();
    std::vector<std::vector<int>> blocks(n);  // blocks[i]: the plates in i's way
    for (size_t i = 0; i < n; ++i) {
      const auto path = PathOf(plates_[i]);
      for (size_t j = 0; j < n; ++j) {
        if (i == j || plates_[j].layer != plates_[i].layer) continue;
        for (size_t k = 0; k < path.size(); ++k)
          if (path[k] && plates_[j].mask[k]) {
            blocks[i].push_back(static_cast<int>(j));
            break;
          }
      }
    }
    std::vector<int> mark(n, 0);  // 0 unseen, 1 on the way being followed, 2 done
    // Depth-first search: meeting a plate still marked 1 means that the path has come back to
    // itself. Plates marked 2 are known to lead to no ring and are not followed again. It is a
    // std::function because the lambda calls itself.
    std::function<bool(int)> ring = [&](int i) {
      mark[i] = 1;
      for (int j : blocks[i])
        if (mark[j] == 1 || (mark[j] == 0 && ring(j))) return true;
      mark[i] = 2;
      return false;
    };
    for (size_t i = 0; i < n; ++i)
      if (mark[i] == 0 && ring(static_cast<int>(i))) {
        why = "plates of one layer stand in each other's way";
        return false;
      }
    return true;
  }

  // No plate may lie all but hidden under the plates above it.
  bool Visible(std::string& why) {
    for (const auto& plate : plates_) {
      int own = 0, shown = 0;
      for (size_t i = 0; i < plate.mask.size(); ++i) {
        if (!plate.mask[i]) continue;
        ++own;
        bool covered = false;
        for (const auto& other : plates_)
          if (other.layer > plate.layer && other.mask[i]) covered = true;
        shown += !covered;
      }
      // Doubling the count avoids halving an odd number. A "bar2" covers 2 * 36 = 72 samples, so
      // at least 36 of them must show.
      if (own == 0 || shown * 2 < own) {  // at least half of it shows
        why = "a plate lies mostly under the plates above it";
        return false;
      }
    }
    return true;
  }

  // Tests the exact shapes, not the sampled masks, and counts plates of every layer. The plate to
  // leave out is known by its address, so the pointer must be to an element of plates_.
  int PlatesAt(Spot p, const Plate* except = nullptr) const {
    int count = 0;
    for (const auto& plate : plates_)
      if (&plate != except && ShapeContains(plate.shape, {p.u - plate.cellU, p.v - plate.cellV})) ++count;
    return count;
  }

  // A screw head stands clear of every other plate, so a player sees it and a tap finds it.
  bool InTheOpen(Spot p, const Plate* own) const {
    // The radius of the clear space in cells. Eight points on the circle and the centre itself are
    // tested, and as plates of all layers count, a screw stands clear of the plates below its own
    // as well.
    static constexpr double HEAD = 0.3;
    for (int k = 0; k < 9; ++k) {
      const double angle = k * M_PI / 4;
      const Spot q = k == 8 ? p : Spot{p.u + HEAD * std::cos(angle), p.v + HEAD * std::sin(angle)};
      if (PlatesAt(q, own) > 0) return false;
    }
    return true;
  }

  // Keeps holes at least 0.9 cells apart, whatever their kind. A spot that is already a hole has
  // distance 0 and is refused too, so no spot is taken twice.
  bool FarFromHoles(Spot p) const {
    for (const auto& plate : plates_)
      for (const auto& hole : plate.holes)
        if (Distance(hole, p) < 0.9) return false;
    for (const auto& hole : freeHoles_)
      if (Distance(hole, p) < 0.9) return false;
    for (const auto& hole : hiddenHoles_)
      if (Distance(hole, p) < 0.9) return false;
    return true;
  }

  bool PinPlates(std::string& why) {
    for (auto& plate : plates_) {
      if (plate.twin >= 0) {
        // The twin gets the reflected holes without a test of its own; on a symmetric board they
        // are as open as the original's.
        for (const auto& hole : plates_[plate.twin].holes) plate.holes.push_back(Reflect(hole));
        continue;
      }
      std::vector<Spot> open;
      for (const auto& spot : plate.shape.holeSpots) {
        const Spot at = plate.Global(spot);
        if (InTheOpen(at, &plate)) open.push_back(at);
      }
      if (open.empty()) {
        why = "a plate has no hole in the open";
        return false;
      }
      const int cells = static_cast<int>(plate.shape.holeSpots.size());
      // The number of screws grows with the plate: one for up to 2 spots, one or two for 3 or 4,
      // two or three above that, but no more than there are open spots.
      const int wanted = std::min<int>(static_cast<int>(open.size()), cells <= 2 ? 1 : cells <= 4 ? Uniform(1, 2) : Uniform(2, 3));
      // Screws spread over the plate: each next one as far as can be from those chosen.
      std::shuffle(open.begin(), open.end(), random_);
      plate.holes.push_back(open.front());
      while (static_cast<int>(plate.holes.size()) < wanted) {
        // Picks the open spot whose nearest chosen hole is farthest away. Spots already chosen
        // stay in the list but score 0.
        auto best = std::max_element(open.begin(), open.end(), [&](Spot a, Spot b) {
          auto nearest = [&](Spot s) {
            double d = 1e9;
            for (const auto& h : plate.holes) d = std::min(d, Distance(h, s));
            return d;
          };
          return nearest(a) < nearest(b);
        });
        double nearest = 1e9;
        for (const auto& h : plate.holes) nearest = std::min(nearest, Distance(h, *best));
        // The best spot left is too close, so all the others are as well. The plate then keeps
        // fewer screws than wanted, which is no failure.
        if (nearest < 0.9) break;
        plate.holes.push_back(*best);
      }
    }
    // Spacing within a plate was seen to above, but each plate was pinned without regard to the
    // others, so holes of different plates are compared here.
    for (size_t i = 0; i < plates_.size(); ++i)
      for (size_t j = 0; j < i; ++j)
        for (const auto& a : plates_[i].holes)
          for (const auto& b : plates_[j].holes)
            if (Distance(a, b) < 0.9) {
              why = "two plates' screws stand too close";
              return false;
            }
    return true;
  }

  // Board holes at cell centres, in pairs under the layout's symmetry where it has one.
  bool OpenHoles(std::string& why) {
    std::vector<Spot> open, covered;
    for (int v = 0; v < recipe_.height; ++v)
      for (int u = 0; u < recipe_.width; ++u) {
        const Spot centre{u + 0.5, v + 0.5};
        // Drops cells near the plates' screw holes early. Board holes do not exist yet at this
        // point, so take() has to test again.
        if (!FarFromHoles(centre)) continue;
        (PlatesAt(centre) == 0 ? open : covered).push_back(centre);
      }
    std::shuffle(open.begin(), open.end(), random_);
    std::shuffle(covered.begin(), covered.end(), random_);
    auto take = [&](std::vector<Spot>& from, std::vector<Spot>& into, int count) {
      for (const auto& spot : from) {
        if (static_cast<int>(into.size()) >= count) break;
        // Holes taken earlier, mirror images among them, may have used up the room around this
        // spot.
        if (!FarFromHoles(spot)) continue;
        into.push_back(spot);
        const Spot mirror = Reflect(spot);
        // A cell centre on the axis is its own image at distance 0, and any other image is at
        // least one cell away, so 0.5 tells the two apart. The image needs no test against the
        // plates, since their symmetry puts it in the same group as the spot.
        if (Mirrored() && static_cast<int>(into.size()) < count && Distance(mirror, spot) > 0.5 && FarFromHoles(mirror))
          into.push_back(mirror);
      }
      return static_cast<int>(into.size()) >= count;
    };
    // Loose screws stand in open board holes, so each needs one besides the holes that stay free.
    const int free = recipe_.freeHoles + recipe_.looseScrews;
    if (!take(open, freeHoles_, free)) {
      why = fmt::format("no room for {} open board holes", free);
      return false;
    }
    if (!take(covered, hiddenHoles_, recipe_.hiddenHoles)) {
      why = fmt::format("no room for {} board holes under plates", recipe_.hiddenHoles);
      return false;
    }
    return true;
  }

  double X(double u) const { return u - recipe_.width / 2.0; }
  double Y(double v) const { return v - recipe_.height / 2.0; }
  // Three decimals keep the numbers in the file short: 1.23456 becomes 1.235.
  static double Round(double value) { return std::round(value * 1000) / 1000; }

  nlohmann::ordered_json Point(Spot s) const { return nlohmann::ordered_json::array({Round(X(s.u)), Round(Y(s.v))}); }

  std::optional<GeneratedBoard> Output(const std::string& id, std::string& why) {
    using Json = nlohmann::ordered_json;
    Json holes = Json::array(), plates = Json::array(), screws = Json::array();
    std::vector<std::pair<std::string, Spot>> screwHoles;  // pinning screws, for the ropes
    for (const auto& plate : plates_) {
      const VelkGames::Tavron::Board::PlateColour& colour = PALETTE[plate.colour];
      Json plateHoles = Json::array();
      for (size_t k = 0; k < plate.holes.size(); ++k) {
        // The colour's code and a number from 1. The names are unique because each plate has its
        // own colour, and RopesOf reads the plate back from them.
        const std::string name = fmt::format("{}{}", colour.code, k + 1);
        const Spot at = plate.holes[k];
        holes.push_back({{"name", name}, {"x", Round(X(at.u))}, {"y", Round(Y(at.v))}});
        plateHoles.push_back({{"hole", name}, {"x", Round(X(at.u))}, {"y", Round(Y(at.v))}});
        screws.push_back({{"name", "s-" + name}, {"hole", name}});
        // Loose screws are not added to this list, so ropes tie only screws that pin plates.
        screwHoles.emplace_back("s-" + name, at);
      }
      Json entry{{"name", std::string(colour.name)}, {"colour", std::string(colour.hex)}};
      if (plate.layer) entry["layer"] = plate.layer;
      entry["direction"] = plate.dirU > 0 ? "right" : plate.dirU < 0 ? "left" : plate.dirV > 0 ? "up" : "down";
      entry["speed"] = 3;
      if (plate.shape.round()) {
        Json outline = Json::array();
        for (const auto& s : plate.shape.polygon) outline.push_back(Point(plate.Global(s)));
        entry["polygon"] = outline;
      } else {
        // The grid is placed by its upper-left corner, so the shape's height is added to the
        // lower-left cell's v. The rows then read downwards from there.
        entry["grid"] = {{"x", Round(X(plate.cellU))}, {"y", Round(Y(plate.cellV + plate.shape.rowCount))},
                         {"rows", plate.shape.rows}};
      }
      entry["cornerRadius"] = plate.cornerRadius;
      entry["holes"] = plateHoles;
      plates.push_back(entry);
    }
    // Mixes the holes so that chance, not the order of picking, decides which get loose screws.
    // With 2 free holes and 1 loose screw, f1 and f2 stay free and f3 gets the screw.
    std::shuffle(freeHoles_.begin(), freeHoles_.end(), random_);
    for (size_t k = 0; k < freeHoles_.size(); ++k) {
      const std::string name = fmt::format("f{}", k + 1);
      holes.push_back({{"name", name}, {"x", Round(X(freeHoles_[k].u))}, {"y", Round(Y(freeHoles_[k].v))}});
      // The last few open holes hold loose screws; the first stay free.
      if (static_cast<int>(k) >= recipe_.freeHoles) screws.push_back({{"name", "s-" + name}, {"hole", name}});
    }
    for (size_t k = 0; k < hiddenHoles_.size(); ++k)
      holes.push_back({{"name", fmt::format("h{}", k + 1)}, {"x", Round(X(hiddenHoles_[k].u))},
                       {"y", Round(Y(hiddenHoles_[k].v))}});

    Json ropes = RopesOf(screwHoles);
    // Too few ropes spoil the whole board rather than giving an easier one; Run then starts the
    // next attempt.
    if (static_cast<int>(ropes.size()) < recipe_.ropes) {
      why = fmt::format("only {} of {} ropes found two screws near enough to tie", ropes.size(), recipe_.ropes);
      return std::nullopt;
    }
    Json json{{"id", id}, {"duration", 600}, {"board", {{"width", recipe_.width}, {"height", recipe_.height}}},
              {"holes", holes}, {"plates", plates}, {"screws", screws}};
    if (!ropes.empty()) json["ropes"] = ropes;
    if (recipe_.ice > 0) {
      const auto ice = IceOf();
      if (!ice) {
        why = "no place for the ice clear of every hole";
        return std::nullopt;
      }
      json["ice"] = *ice;
    }
    return GeneratedBoard{json, Text(json)};
  }

  // Ropes tie screws of two plates standing near each other (a long rope across the whole
  // board hides the plates under its line); on a symmetric board a screw near the axis is
  // tied to its own mirror image where it can be.
  nlohmann::ordered_json RopesOf(const std::vector<std::pair<std::string, Spot>>& screws) {
    static constexpr double REACH = 3.5;
    nlohmann::ordered_json ropes = nlohmann::ordered_json::array();
    std::vector<bool> tied(screws.size(), false);
    // Skips the "s-" in front and takes the one letter after it as the plate. Changing how Output
    // names screws, or using longer colour codes, would break this.
    auto plateOf = [&](int k) { return screws[k].first.substr(2, 1); };
    // Draws that find a tied screw or no partner use up a try as well, so the loop ends even when
    // no more ropes are possible.
    for (int made = 0, tries = 0; made < recipe_.ropes && tries < 200; ++tries) {
      const int a = Uniform(0, static_cast<int>(screws.size()) - 1);
      if (tied[a]) continue;
      std::vector<int> near;
      int mirror = -1;
      for (int k = 0; k < static_cast<int>(screws.size()); ++k) {
        // Leaves out tied screws, screws of the same plate (the chosen screw itself among them)
        // and those out of reach. The mirror image has to pass the same test to be preferred.
        if (tied[k] || plateOf(k) == plateOf(a) || Distance(screws[k].second, screws[a].second) > REACH) continue;
        near.push_back(k);
        if (Mirrored() && Distance(screws[k].second, Reflect(screws[a].second)) < 0.01) mirror = k;
      }
      if (near.empty()) continue;
      const int b = mirror >= 0 ? mirror : near[Uniform(0, static_cast<int>(near.size()) - 1)];
      // The rope is 0.5 to 1.5 longer than the gap it spans: screws 2 apart get a length between
      // 2.5 and 3.5.
      const double length = Distance(screws[a].second, screws[b].second) + 0.5 + Chance();
      tied[a] = tied[b] = true;
      ropes.push_back({{"screws", {screws[a].first, screws[b].first}}, {"length", Round(length)}});
      ++made;
    }
    return ropes;
  }

  // Ice lies over plates and the board but never over a hole: a screw under ice would be
  // hard to see and to tap.
  std::optional<nlohmann::ordered_json> IceOf() {
    std::vector<Spot> holes = freeHoles_;
    holes.insert(holes.end(), hiddenHoles_.begin(), hiddenHoles_.end());
    for (const auto& plate : plates_) holes.insert(holes.end(), plate.holes.begin(), plate.holes.end());
    nlohmann::ordered_json ice = nlohmann::ordered_json::array();
    // Only a sheet that finds a place moves k on, and the tries are shared by all the sheets, not
    // counted anew for each.
    for (int k = 0, tries = 0; k < recipe_.ice; ++tries) {
      if (tries > 100) return std::nullopt;
      const int w = Uniform(2, std::min(4, recipe_.width)), h = Uniform(1, std::min(2, recipe_.height));
      // A whole-cell left edge plus half the width gives the centre, which is what the file
      // stores: a sheet 3 wide starting at cell 2 has its centre at 3.5.
      double u = Uniform(0, recipe_.width - w) + w / 2.0;
      if (Mirrored() && k == 0) u = recipe_.width / 2.0;  // on the axis, so the picture stays whole
      const double v = Uniform(0, recipe_.height - h) + h / 2.0;
      // The sheet is widened by 0.35 on every side for this test, so the ice stays off the screw
      // heads and not just off the hole centres.
      const bool clear = std::none_of(holes.begin(), holes.end(), [&](Spot s) {
        return std::abs(s.u - u) < w / 2.0 + 0.35 && std::abs(s.v - v) < h / 2.0 + 0.35;
      });
      if (!clear) continue;
      // Plate layers run from 0 to layers - 1, so this number puts the ice above the topmost
      // plates.
      ice.push_back({{"pieces", Uniform(3, 6)},
                     {"rect", {{"x", Round(X(u))}, {"y", Round(Y(v))}, {"width", w}, {"height", h}}},
                     {"layer", recipe_.layers}});
      ++k;
    }
    return ice;
  }

  // Lays the file out for reading: one key to a line and, in lists of objects, one object to a
  // line. Everything else is written compactly. The comma goes before each key but the first, so
  // none is left over at the end.
  static std::string Text(const nlohmann::ordered_json& json) {
    std::string text = "{\n";
    bool first = true;
    for (const auto& [key, value] : json.items()) {
      text += first ? "" : ",\n";
      first = false;
      text += fmt::format("  \"{}\": ", key);
      if (value.is_array() && !value.empty() && value.front().is_object()) {
        text += "[\n";
        for (size_t i = 0; i < value.size(); ++i) text += "    " + value[i].dump() + (i + 1 < value.size() ? ",\n" : "\n");
        text += "  ]";
      } else {
        text += value.dump();
      }
    }
    return text + "\n}\n";
  }

  const BoardRecipe& recipe_;
  std::mt19937_64 random_;
  int sampleCols_ = 0, sampleRows_ = 0;
  std::vector<Plate> plates_;
  std::vector<Spot> freeHoles_, hiddenHoles_;
};

}  // namespace

const char* BoardLayoutName(BoardLayout layout) {
  switch (layout) {
    case BoardLayout::Free: return "free";
    case BoardLayout::Mirror: return "mirror";
    case BoardLayout::Rotate: return "rotate";
  }
  // Reached only by a value outside the enum.
  return "free";
}

// Compares with the names BoardLayoutName gives, so the two functions can not drift apart. The
// match is exact, and a new layout must be added to this list as well.
std::optional<BoardLayout> BoardLayoutFromName(const std::string& name) {
  for (auto layout : {BoardLayout::Free, BoardLayout::Mirror, BoardLayout::Rotate})
    if (name == BoardLayoutName(layout)) return layout;
  return std::nullopt;
}

// Returns an empty string for a usable recipe, otherwise the first problem found. The Drawer
// relies on these limits: it divides by the number of plates, takes random ranges from the board's
// sides and indexes the palette by plate.
std::string BoardGenerator::Check(const BoardRecipe& r) {
  if (r.width < 3 || r.width > MAX_SIDE || r.height < 3 || r.height > MAX_SIDE)
    return fmt::format("the board must be 3 to {} units on each side, not {}x{}", MAX_SIDE, r.width, r.height);
  if (r.plates < 1 || r.plates > MAX_PLATES) return fmt::format("plates: 1 to {}, not {}", MAX_PLATES, r.plates);
  if (r.layers < 1 || r.layers > 8) return fmt::format("layers: 1 to 8, not {}", r.layers);
  // With at least as many plates as layers, the shares in PlacePlates leave no layer empty.
  if (r.layers > r.plates) return fmt::format("{} layers need at least as many plates", r.layers);
  if (r.freeHoles < 1) return "at least one board hole must be free to start with";
  if (r.ropes < 0 || r.ice < 0 || r.hiddenHoles < 0 || r.looseScrews < 0)
    return "ropes, ice, hidden holes and loose screws cannot be negative";
  if (r.ice > 4) return "at most 4 ice sheets";
  return {};
}

// The recipe is checked before a Drawer is made, and the same string carries either kind of
// failure. The Drawer lives only for this call, so its reference to the recipe stays valid.
std::optional<GeneratedBoard> BoardGenerator::Draw(const BoardRecipe& recipe, const std::string& id,
                                                   std::uint64_t seed, std::string& why) {
  why = Check(recipe);
  if (!why.empty()) return std::nullopt;
  return Drawer(recipe, seed).Run(id, why);
}

}  // namespace tavron::levels
