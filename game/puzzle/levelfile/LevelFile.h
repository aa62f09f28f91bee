#pragma once
// The parsed form of a level board file: what a level author wrote, in board units.
// The board lies in the x-y plane centred at the origin, y up; plates stack towards the
// player at small negative z (see PlateGeometry.h).

#include "engine/base/Math.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace VelkGames::Tavron::Levels {

using BoardPoint = eng::Vector2;
// A closed outline, its last point joined back to the first.
using Polygon = std::vector<BoardPoint>;

// An axis-aligned box in the board plane, given by its centre and its size.
struct BoardBox {
  BoardPoint centre{0, 0};
  BoardPoint size{0, 0};
  bool operator==(const BoardBox&) const = default;
};

struct BoardSize {
  float width = 0;
  float height = 0;
  bool operator==(const BoardSize&) const = default;
};

// A named hole in the board; screws sit in holes and taps find them by name.
struct LevelHole {
  std::string name;
  BoardPoint position{0, 0};
  bool operator==(const LevelHole&) const = default;
};

// A plate shape drawn on a grid: rows from the top, '#' a filled cell, '.' an empty one.
struct PlateGrid {
  BoardPoint topLeft{0, 0};  // the top-left corner of the first row's first cell
  float cell = 1;            // the side of one square cell
  std::vector<std::string> rows;
  bool operator==(const PlateGrid&) const = default;
};

using PlateShape = std::variant<PlateGrid, Polygon>;

// A hole in a plate; it lies over the board hole it names, which the screw pinning the
// plate sits in.
struct PlateHole {
  std::string hole;
  BoardPoint position{0, 0};
  bool operator==(const PlateHole&) const = default;
};

struct LevelPlate {
  std::string name;
  eng::Color colour;
  int layer = 0;                   // 0 lies on the board; higher layers lie nearer the player
  BoardPoint direction{0, 1};      // unit vector of travel in the board plane
  float speed = 1;                 // board units per second
  PlateShape shape;
  float cornerRadius = 0;          // for drawing only
  std::vector<PlateHole> holes;
  bool operator==(const LevelPlate&) const = default;
};

struct LevelScrew {
  std::string name;
  std::optional<eng::Color> colour;  // none: the board's default screw colour
  std::string hole;
  bool operator==(const LevelScrew&) const = default;
};

struct LevelRope {
  std::string firstScrew;
  std::string secondScrew;
  float length = 0;
  bool operator==(const LevelRope&) const = default;
};

struct LevelIce {
  int pieces = 1;
  Polygon area;  // a rectangle in the file arrives here as its four corners
  int layer = 0;
  bool operator==(const LevelIce&) const = default;
};

enum class BoardSide { Top, Bottom, Left, Right };

// An out-detector volume in the board plane; the board builder extrudes it along z.
struct LevelExit {
  std::optional<BoardSide> side;  // set when the file named a side rather than a box
  BoardBox box;
  bool operator==(const LevelExit&) const = default;
};

struct LevelFile {
  std::string id;
  float duration = 0;   // seconds; 0 = untimed
  float stuckTime = 1;  // seconds the board may stay stuck before the level is lost
  BoardSize board;
  std::vector<LevelHole> holes;
  std::vector<LevelPlate> plates;
  std::vector<LevelScrew> screws;
  std::vector<LevelRope> ropes;
  std::vector<LevelIce> ice;
  std::vector<LevelExit> exits;  // all four sides when the file names none
  // The board asks for the guided tap hand, which shows a new player its stored solution
  // move by move. The file only asks; the catalogue fills `guide` with the solution's taps
  // (hole names, two to a move) from beside the level files.
  bool guidedTaps = false;
  std::vector<std::string> guide;
  bool operator==(const LevelFile&) const = default;
};

const char* BoardSideName(BoardSide side);

}  // namespace VelkGames::Tavron::Levels
