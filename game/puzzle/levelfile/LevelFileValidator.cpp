/*
 * Checks a level against the board's rules and gathers the breaches as errors that name a field,
 * going on after each one instead of stopping at the first. ValidateLevelFile sets up one checker
 * for one run and takes what it gathered. Validate first indexes the names and builds the plate
 * outlines, and the later checks read those results, so its order matters. Each plate keeps its
 * slot among the outlines even when its shape is at fault, and an empty slot tells the later
 * checks to leave that plate out.
 */
#include "game/puzzle/levelfile/LevelFileValidator.h"

#include "game/puzzle/levelfile/BoardGeometry.h"
#include "game/puzzle/levelfile/GridOutline.h"
#include "game/puzzle/levelfile/LevelFileLimits.h"
#include "game/puzzle/levelfile/PlateGeometry.h"

#include <fmt/format.h>

#include <cmath>

namespace VelkGames::Tavron::Levels {

namespace {

std::string Describe(BoardPoint p) { return fmt::format("({}, {})", p.x, p.y); }

// Each text continues a sentence that starts with the field's path. The switch has no default, so
// compilers that warn about unhandled enumerators can point out a new problem kind that has no
// text here.
const char* OutlineMessage(OutlineProblem problem) {
  switch (problem) {
    case OutlineProblem::None: return "";
    case OutlineProblem::TooFewPoints: return "needs at least 3 different points";
    case OutlineProblem::RepeatedPoint: return "repeats the point before it";
    case OutlineProblem::NoArea: return "has no area; its points lie on one line";
    case OutlineProblem::FoldsBack: return "folds back on itself";
    case OutlineProblem::CrossesItself: return "crosses itself; an outline must be one simple ring";
  }
  return "";
}

const char* GridMessage(GridProblem problem) {
  switch (problem) {
    case GridProblem::None: return "";
    case GridProblem::NoFilledCell: return "has no filled cell ('#')";
    case GridProblem::NotJoined: return "has filled cells that do not join side to side; a plate must be one piece";
    case GridProblem::EnclosesGap: return "encloses an empty cell; a plate must have no gap inside it";
  }
  return "";
}

}  // namespace

// The checker holds only references to level and errors, so both must outlive the Validate call;
// the temporary is gone before Take empties the collection into the result.
std::vector<LevelFileError> ValidateLevelFile(const LevelFile& level, const std::string& fileName) {
  LevelFileErrors errors(fileName);
  LevelFileValidator(level, errors).Validate();
  return errors.Take();
}

// CheckPlateHole and CheckScrews look names up in holeByName_, CheckRopeEnd in screwByName_, and
// the hole and exit checks read plateOutlines_, so those must be filled first. The index of plate
// names is dropped because that call is made only to report repeated names.
void LevelFileValidator::Validate() {
  holeByName_ = IndexNames(level_.holes, "holes");
  IndexNames(level_.plates, "plates");
  screwByName_ = IndexNames(level_.screws, "screws");
  CheckPlateShapes();
  CheckIceAreas();
  CheckPlateHoles();
  CheckHolesLieSomewhere();
  CheckScrews();
  CheckRopes();
  CheckExits();
}

// Maps each name to the index of its first entry. With holes a, b, a the error lands on the name
// of holes[2] and points to holes[0], and later lookups of "a" find index 0.
template <typename Entry>
std::map<std::string, std::size_t> LevelFileValidator::IndexNames(const std::vector<Entry>& entries,
                                                                  const char* kind) {
  std::map<std::string, std::size_t> byName;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // emplace leaves an existing entry alone and returns it, which gives the message the index of
    // the first holder.
    const auto [first, added] = byName.emplace(entries[i].name, i);
    if (!added) {
      errors_.Add(FieldPath(IndexPath(kind, i), "name"),
                  fmt::format("\"{}\" is already the name of {}[{}]", entries[i].name, kind, first->second));
    }
  }
  return byName;
}

// Pushes exactly one outline per plate, in plate order, so plateOutlines_[i] belongs to plates[i].
// Skipping a faulty plate here would shift the outlines of those after it.
void LevelFileValidator::CheckPlateShapes() {
  for (std::size_t i = 0; i < level_.plates.size(); ++i) {
    const LevelPlate& plate = level_.plates[i];
    const std::string path = IndexPath("plates", i);
    if (const auto* grid = std::get_if<PlateGrid>(&plate.shape)) {
      const GridOutline traced = TraceGridOutline(*grid);
      if (traced.problem != GridProblem::None) errors_.Add(FieldPath(path, "grid"), GridMessage(traced.problem));
      plateOutlines_.push_back(traced.outline);
    } else {
      CheckOutline(std::get<Polygon>(plate.shape), FieldPath(path, "polygon"));
      plateOutlines_.push_back(PlateOutline(plate));  // empty when the check above failed
    }
  }
}

void LevelFileValidator::CheckIceAreas() {
  for (std::size_t i = 0; i < level_.ice.size(); ++i) CheckOutline(level_.ice[i].area, FieldPath(IndexPath("ice", i), "polygon"));
}

void LevelFileValidator::CheckOutline(const Polygon& outline, const std::string& path) {
  // The qualifier is needed: inside the class the bare name finds this member, which hides the
  // free function that examines the points.
  const OutlineCheck check = Levels::CheckOutline(outline);
  if (check.problem == OutlineProblem::None) return;
  // Only a repeated point has an index worth naming: for points A, B, B, C the error goes to point
  // 2. The check drops at most the last point, so its index fits the list as written in the file.
  const std::string at = check.problem == OutlineProblem::RepeatedPoint ? IndexPath(path, check.point) : path;
  errors_.Add(at, OutlineMessage(check.problem));
}

void LevelFileValidator::CheckPlateHoles() {
  std::map<std::string, std::string> plateHoleOver;  // board hole name -> the plate hole over it
  for (std::size_t plate = 0; plate < level_.plates.size(); ++plate)
    for (std::size_t index = 0; index < level_.plates[plate].holes.size(); ++index)
      CheckPlateHole(plate, index, plateHoleOver);
}

// Looks at one plate hole from three sides: on its plate, over the board hole it names, and sole
// claimant of that hole. plateHoleOver is shared by the calls for all plates, so a claim made by
// one plate is seen by the next.
void LevelFileValidator::CheckPlateHole(std::size_t plate, std::size_t index,
                                        std::map<std::string, std::string>& plateHoleOver) {
  const PlateHole& hole = level_.plates[plate].holes[index];
  const std::string path = IndexPath(FieldPath(IndexPath("plates", plate), "holes"), index);
  // Contains is false for an empty outline, so without the first test a plate with a faulty shape
  // would also get an error for each of its holes.
  if (!plateOutlines_[plate].empty() && !Contains(plateOutlines_[plate], hole.position, ON_PLATE_TOLERANCE))
    errors_.Add(path, fmt::format("{} is not on the plate", Describe(hole.position)));
  const auto boardHole = holeByName_.find(hole.hole);
  if (boardHole == holeByName_.end()) {
    errors_.Add(FieldPath(path, "hole"), fmt::format("no board hole is named \"{}\"", hole.hole));
    // Without a board hole there is no position to compare, and the unknown name must not be
    // entered as a claim.
    return;
  }
  const BoardPoint beneath = level_.holes[boardHole->second].position;
  if (glm::distance(beneath, hole.position) > HOLE_MATCH_TOLERANCE) {
    errors_.Add(path, fmt::format("lies at {} but board hole \"{}\" is at {}", Describe(hole.position), hole.hole,
                                  Describe(beneath)));
  }
  // A misplaced hole still makes its claim. The first claim stays in the map, so a second and a
  // third claimant both name the first one.
  const auto [earlier, added] = plateHoleOver.emplace(hole.hole, path);
  if (!added) {
    errors_.Add(FieldPath(path, "hole"),
                fmt::format("board hole \"{}\" already lies under {}; a hole belongs to one plate", hole.hole,
                            earlier->second));
  }
}

// A hole may lie off the board as long as some plate carries it. Empty outlines contain nothing,
// so a plate with a faulty shape places no hole.
void LevelFileValidator::CheckHolesLieSomewhere() {
  const Polygon board = BoardOutline(level_.board);
  for (std::size_t i = 0; i < level_.holes.size(); ++i) {
    const LevelHole& hole = level_.holes[i];
    bool placed = Contains(board, hole.position, ON_PLATE_TOLERANCE);
    for (const Polygon& plate : plateOutlines_) placed = placed || Contains(plate, hole.position, ON_PLATE_TOLERANCE);
    if (!placed) {
      errors_.Add(IndexPath("holes", i),
                  fmt::format("\"{}\" at {} lies off the board and on no plate", hole.name, Describe(hole.position)));
    }
  }
}

// screwInHole keeps the first screw of each hole. If screws 0 and 2 both name "h1", the error goes
// to the hole field of screws[2] and names screws[0].
void LevelFileValidator::CheckScrews() {
  std::map<std::string, std::size_t> screwInHole;
  for (std::size_t i = 0; i < level_.screws.size(); ++i) {
    const LevelScrew& screw = level_.screws[i];
    const std::string path = FieldPath(IndexPath("screws", i), "hole");
    if (!holeByName_.contains(screw.hole)) {
      errors_.Add(path, fmt::format("no board hole is named \"{}\"", screw.hole));
      continue;
    }
    const auto [holder, added] = screwInHole.emplace(screw.hole, i);
    if (!added) {
      errors_.Add(path, fmt::format("hole \"{}\" already holds screws[{}] (\"{}\"); a hole takes one screw", screw.hole,
                                    holder->second, level_.screws[holder->second].name));
    }
  }
}

void LevelFileValidator::CheckRopes() {
  // On a board 3 wide and 4 high this is 5: a rope of length 5 passes and one of 5.1 is reported.
  const float diagonal = std::hypot(level_.board.width, level_.board.height);
  std::map<std::string, std::size_t> tiedBy;  // screw name -> the rope that ties it
  for (std::size_t i = 0; i < level_.ropes.size(); ++i) {
    const LevelRope& rope = level_.ropes[i];
    const std::string path = IndexPath("ropes", i);
    const std::string ends = FieldPath(path, "screws");
    // A rope tied to one screw twice skips the end checks; otherwise its second end would be
    // reported as already tied by the same rope. Its length is still checked.
    if (rope.firstScrew == rope.secondScrew) {
      errors_.Add(ends, fmt::format("ties screw \"{}\" to itself; a rope ties two different screws", rope.firstScrew));
    } else {
      CheckRopeEnd(rope.firstScrew, IndexPath(ends, 0), i, tiedBy);
      CheckRopeEnd(rope.secondScrew, IndexPath(ends, 1), i, tiedBy);
    }
    if (rope.length > diagonal) {
      errors_.Add(FieldPath(path, "length"),
                  fmt::format("{} is longer than the board's diagonal ({})", rope.length, diagonal));
    }
  }
}

// The first rope to name a screw keeps it. If ropes[0] ties a and b and ropes[1] ties b and c, the
// error falls on the first end of ropes[1], while c is still entered for ropes[1].
void LevelFileValidator::CheckRopeEnd(const std::string& screw, const std::string& path, std::size_t rope,
                                      std::map<std::string, std::size_t>& tiedBy) {
  if (!screwByName_.contains(screw)) {
    errors_.Add(path, fmt::format("no screw is named \"{}\"", screw));
    return;
  }
  const auto [earlier, added] = tiedBy.emplace(screw, rope);
  if (!added) {
    errors_.Add(path,
                fmt::format("screw \"{}\" is already tied by ropes[{}]; a screw takes one rope", screw, earlier->second));
  }
}

// Gives a plate at most one error. A level without exits gets one for each plate that has an
// outline, and so does a plate without a usable direction unless it starts in an exit.
void LevelFileValidator::CheckExits() {
  for (std::size_t i = 0; i < level_.plates.size(); ++i) {
    if (plateOutlines_[i].empty()) continue;
    const LevelPlate& plate = level_.plates[i];
    const std::string path = IndexPath("plates", i);
    bool leaves = false;
    for (std::size_t e = 0; e < level_.exits.size(); ++e) {
      if (StartsInExit(plateOutlines_[i], level_.exits[e])) {
        errors_.Add(path, fmt::format("already lies in exits[{}] and would leave the board at once", e));
        // Counts as leaving so that the missing-exit error below is not added on top of this one.
        leaves = true;
        break;
      }
      // Once an exit is found the slide test is skipped, but the loop goes on, since the plate may
      // still start inside a later exit.
      leaves = leaves || SlidesIntoExit(plateOutlines_[i], plate.direction, level_.exits[e]);
    }
    if (!leaves) {
      errors_.Add(FieldPath(path, "direction"),
                  "leads to no exit; sliding this way the plate never leaves the board");
    }
  }
}

}  // namespace VelkGames::Tavron::Levels
