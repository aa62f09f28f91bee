#include "game/puzzle/levelfile/LevelFileReader.h"

#include "game/puzzle/levelfile/BoardGeometry.h"
#include "game/puzzle/levelfile/LevelFileLimits.h"

#include <fmt/format.h>

#include <cmath>

namespace VelkGames::Tavron::Levels {

using nlohmann::json;

namespace {

constexpr char kFilledCell = '#';
constexpr char kEmptyCell = '.';

std::string DescribeCharacter(char c) {
  // char may be signed, and a byte from 0x80 up would then be negative and fail to print as two
  // hex digits.
  const auto code = static_cast<unsigned char>(c);
  // Printable ASCII is quoted as it stands. Other bytes are shown in hex: a tab becomes "byte
  // 0x09", and a letter outside ASCII is named by a single byte of its UTF-8 form.
  if (code >= 0x20 && code < 0x7f) return fmt::format("'{}'", c);
  return fmt::format("byte 0x{:02X}", code);
}

// Angles of whole quarter turns give exact axis directions, not 6e-8 off them.
BoardPoint DirectionFromDegrees(double degrees) {
  // Degrees run anticlockwise from the right: 0 is right, 90 is up, 180 is left.
  const double radians = degrees * 3.14159265358979323846 / 180.0;
  double x = std::cos(radians), y = std::sin(radians);
  // The cosine of 90 degrees comes out near 6e-17. Snapping it to 0 makes an angle of 90 equal to
  // the named direction "up", {0, 1}. The work stays in double, whose rounding error is far below
  // 1e-9 even at 100000 degrees.
  if (std::fabs(x) < 1e-9) x = 0;
  if (std::fabs(y) < 1e-9) y = 0;
  return {static_cast<float>(x), static_cast<float>(y)};
}

// The match is exact, so "Up" is not known; the caller reports a name that finds nothing.
std::optional<BoardPoint> NamedDirection(std::string_view name) {
  if (name == "up") return BoardPoint{0, 1};
  if (name == "down") return BoardPoint{0, -1};
  if (name == "left") return BoardPoint{-1, 0};
  if (name == "right") return BoardPoint{1, 0};
  return std::nullopt;
}

std::optional<BoardSide> NamedSide(std::string_view name) {
  if (name == "top") return BoardSide::Top;
  if (name == "bottom") return BoardSide::Bottom;
  if (name == "left") return BoardSide::Left;
  if (name == "right") return BoardSide::Right;
  return std::nullopt;
}

}  // namespace

LevelFile LevelFileReader::Read(const json& root) {
  LevelFile level;
  const JsonObjectReader file(root, "", errors_,
                              {"id", "duration", "stuckTime", "board", "holes", "plates", "screws", "ropes", "ice",
                               "exits", "guidedTaps"});
  // Stopping here leaves the exits empty instead of building them for a board of size 0.
  if (!file.IsObject()) return level;
  // A read gives no value both when an optional field is left out and when a field is faulty. The
  // value_or default is the real setting in the first case and a mere placeholder in the second,
  // where an error has been added.
  level.id = file.Name("id", Presence::Required).value_or("");
  level.duration = file.Number("duration", Presence::Optional, Sign::NotNegative).value_or(0);
  level.stuckTime = file.Number("stuckTime", Presence::Optional, Sign::NotNegative).value_or(1);
  if (const json* guided = file.Field("guidedTaps", Presence::Optional)) {
    // The type is tested first because get<bool> throws on a value that is no boolean.
    if (guided->is_boolean()) level.guidedTaps = guided->get<bool>();
    else errors_.Add(file.PathOf("guidedTaps"), "expected true or false, found " + DescribeJsonType(*guided));
  }
  if (const json* board = file.Field("board", Presence::Required)) level.board = ReadBoard(*board, "board");
  // An entry is added even when parts of its element were faulty, so places in the vector match
  // the indexes in the error paths.
  file.Array("holes", Presence::Required, 1, MAX_ENTRIES,
             [&](const json& v, const std::string& p) { level.holes.push_back(ReadHole(v, p)); });
  file.Array("plates", Presence::Required, 1, MAX_ENTRIES,
             [&](const json& v, const std::string& p) { level.plates.push_back(ReadPlate(v, p)); });
  file.Array("screws", Presence::Optional, 0, MAX_ENTRIES,
             [&](const json& v, const std::string& p) { level.screws.push_back(ReadScrew(v, p)); });
  file.Array("ropes", Presence::Optional, 0, MAX_ENTRIES,
             [&](const json& v, const std::string& p) { level.ropes.push_back(ReadRope(v, p)); });
  file.Array("ice", Presence::Optional, 0, MAX_ENTRIES,
             [&](const json& v, const std::string& p) { level.ice.push_back(ReadIce(v, p)); });
  // A missing key and an empty array differ: without "exits" the level gets all four sides, while
  // [] is read as no exits at all.
  if (file.Has("exits")) {
    file.Array("exits", Presence::Optional, 0, MAX_ENTRIES,
               [&](const json& v, const std::string& p) { level.exits.push_back(ReadExit(v, p, level.board)); });
  } else {
    level.exits = AllSideExits(level.board);
  }
  return level;
}

BoardSize LevelFileReader::ReadBoard(const json& value, const std::string& path) {
  const JsonObjectReader board(value, path, errors_, {"width", "height"});
  // Zero is refused as a size in the file, so a 0 here means that the side was missing or faulty
  // and has been reported.
  return {board.Number("width", Presence::Required, Sign::Positive).value_or(0),
          board.Number("height", Presence::Required, Sign::Positive).value_or(0)};
}

LevelHole LevelFileReader::ReadHole(const json& value, const std::string& path) {
  const JsonObjectReader hole(value, path, errors_, {"name", "x", "y"});
  // Braced initialisers are evaluated left to right, so problems are listed in the order name, x,
  // y.
  return {hole.Name("name", Presence::Required).value_or(""),
          {hole.Number("x", Presence::Required).value_or(0), hole.Number("y", Presence::Required).value_or(0)}};
}

LevelPlate LevelFileReader::ReadPlate(const json& value, const std::string& path) {
  const JsonObjectReader plate(value, path, errors_,
                               {"name", "colour", "layer", "direction", "speed", "grid", "polygon", "cornerRadius",
                                "holes"});
  LevelPlate out;
  // Without this return, a plate that is no object would also be reported as having no shape.
  if (!plate.IsObject()) return out;
  out.name = plate.Name("name", Presence::Required).value_or("");
  // If the key is absent or its value is faulty, the plate stays usable for further reading: white
  // for a bad colour, up for a bad or missing direction.
  if (const json* colour = plate.Field("colour", Presence::Required))
    out.colour = ReadColour(*colour, plate.PathOf("colour")).value_or(eng::Color::White());
  out.layer = plate.Integer("layer", Presence::Optional, 0, MAX_LAYER).value_or(0);
  if (const json* direction = plate.Field("direction", Presence::Required))
    out.direction = ReadDirection(*direction, plate.PathOf("direction"));
  out.speed = plate.Number("speed", Presence::Optional, Sign::Positive).value_or(1);
  out.shape = ReadPlateShape(plate);
  out.cornerRadius = plate.Number("cornerRadius", Presence::Optional, Sign::NotNegative).value_or(0);
  plate.Array("holes", Presence::Required, 1, MAX_PLATE_HOLES,
              [&](const json& v, const std::string& p) { out.holes.push_back(ReadPlateHole(v, p)); });
  return out;
}

PlateShape LevelFileReader::ReadPlateShape(const JsonObjectReader& plate) {
  // Both keys are looked up before either is read, so a plate with two shapes is refused rather
  // than one being picked silently.
  const bool hasGrid = plate.Has("grid"), hasPolygon = plate.Has("polygon");
  if (hasGrid && hasPolygon) {
    errors_.Add(plate.Path(), "has both \"grid\" and \"polygon\"; give its shape one way");
    return Polygon{};
  }
  // Has found the key, so Field returns a pointer that can be followed.
  if (hasGrid) return ReadGrid(*plate.Field("grid", Presence::Required), plate.PathOf("grid"));
  if (hasPolygon) return ReadPolygon(*plate.Field("polygon", Presence::Required), plate.PathOf("polygon"));
  errors_.Add(plate.Path(), "has no shape; give it a \"grid\" or a \"polygon\"");
  return Polygon{};
}

PlateGrid LevelFileReader::ReadGrid(const json& value, const std::string& path) {
  const JsonObjectReader grid(value, path, errors_, {"x", "y", "cell", "rows"});
  PlateGrid out;
  if (!grid.IsObject()) return out;
  out.topLeft = {grid.Number("x", Presence::Required).value_or(0), grid.Number("y", Presence::Required).value_or(0)};
  out.cell = grid.Number("cell", Presence::Optional, Sign::Positive).value_or(1);
  ReadGridRows(grid, out);
  return out;
}

// Keeps just the rows that pass each check, so out.rows is a full rectangle of '#' and '.'. After
// a bad row, later rows sit at a lower index here than in the file.
void LevelFileReader::ReadGridRows(const JsonObjectReader& grid, PlateGrid& out) {
  grid.Array("rows", Presence::Required, 1, MAX_GRID_CELLS_ACROSS, [&](const json& v, const std::string& p) {
    if (!v.is_string()) {
      errors_.Add(p, "expected a string of '#' and '.', found " + DescribeJsonType(v));
      return;
    }
    // get_ref throws on another type, so it must stay below the string test.
    const auto& row = v.get_ref<const std::string&>();
    if (row.empty() || row.size() > MAX_GRID_CELLS_ACROSS) {
      errors_.Add(p, fmt::format("has {} cells; a row holds 1 to {}", row.size(), MAX_GRID_CELLS_ACROSS));
      return;
    }
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (row[i] == kFilledCell || row[i] == kEmptyCell) continue;
      // Cells count from 0, as path indexes do: in ".#x" the message names cell 2. The row is
      // dropped at its first bad cell, so it gives one error at most.
      errors_.Add(p, fmt::format("cell {} is {}; use '#' for a filled cell and '.' for an empty one", i,
                                 DescribeCharacter(row[i])));
      return;
    }
    // The width comes from the first row that was kept, which is not the file's first row if that
    // one was faulty. After "###", a row "##" is reported as 2 cells against 3.
    if (!out.rows.empty() && row.size() != out.rows.front().size()) {
      errors_.Add(p, fmt::format("has {} cells where the first row has {}; every row must be as long", row.size(),
                                 out.rows.front().size()));
      return;
    }
    out.rows.push_back(row);
  });
}

// The board hole is taken by name alone; whether it exists and lies at this position is not
// checked here.
PlateHole LevelFileReader::ReadPlateHole(const json& value, const std::string& path) {
  const JsonObjectReader hole(value, path, errors_, {"hole", "x", "y"});
  return {hole.Name("hole", Presence::Required).value_or(""),
          {hole.Number("x", Presence::Required).value_or(0), hole.Number("y", Presence::Required).value_or(0)}};
}

LevelScrew LevelFileReader::ReadScrew(const json& value, const std::string& path) {
  const JsonObjectReader screw(value, path, errors_, {"name", "colour", "hole"});
  LevelScrew out;
  out.name = screw.Name("name", Presence::Required).value_or("");
  // No colour can mean left out or faulty; just the error list tells them apart.
  if (const json* colour = screw.Field("colour", Presence::Optional))
    out.colour = ReadColour(*colour, screw.PathOf("colour"));
  out.hole = screw.Name("hole", Presence::Required).value_or("");
  return out;
}

LevelRope LevelFileReader::ReadRope(const json& value, const std::string& path) {
  const JsonObjectReader rope(value, path, errors_, {"screws", "length"});
  LevelRope out;
  std::vector<std::string> ends;
  rope.Array("screws", Presence::Required, 2, 2, [&](const json& v, const std::string& p) {
    // A faulty name still adds an empty string, so the other end keeps its place.
    ends.push_back(ReadName(v, p, errors_).value_or(""));
  });
  // The array may have been missing or of the wrong length; indexing ends without this test could
  // run past its end.
  if (ends.size() == 2) {
    out.firstScrew = ends[0];
    out.secondScrew = ends[1];
  }
  out.length = rope.Number("length", Presence::Required, Sign::Positive).value_or(0);
  return out;
}

LevelIce LevelFileReader::ReadIce(const json& value, const std::string& path) {
  const JsonObjectReader ice(value, path, errors_, {"pieces", "rect", "polygon", "layer"});
  LevelIce out;
  // As with a plate, this avoids a second error about a missing area.
  if (!ice.IsObject()) return out;
  out.pieces = ice.Integer("pieces", Presence::Required, 1, MAX_ICE_PIECES).value_or(1);
  out.layer = ice.Integer("layer", Presence::Optional, 0, MAX_LAYER).value_or(0);
  const bool hasRect = ice.Has("rect"), hasPolygon = ice.Has("polygon");
  if (hasRect && hasPolygon) {
    errors_.Add(path, "has both \"rect\" and \"polygon\"; give its area one way");
  } else if (hasRect) {
    // ReadBox returns a box even after an error, with 0 for what it could not read, so the outline
    // can be built regardless.
    out.area = BoxOutline(ReadBox(*ice.Field("rect", Presence::Required), ice.PathOf("rect")));
  } else if (hasPolygon) {
    out.area = ReadPolygon(*ice.Field("polygon", Presence::Required), ice.PathOf("polygon"));
  } else {
    errors_.Add(path, "has no area; give it a \"rect\" or a \"polygon\"");
  }
  return out;
}

LevelExit LevelFileReader::ReadExit(const json& value, const std::string& path, const BoardSize& board) {
  if (value.is_string()) {
    const auto& name = value.get_ref<const std::string&>();
    // The side is kept beside its box. If the board's size was faulty the box is worked out from
    // zeros, but that error already stops the level from being used.
    if (const auto side = NamedSide(name)) return {*side, SideExitBox(*side, board)};
    errors_.Add(path, fmt::format("unknown side \"{}\"; use \"top\", \"bottom\", \"left\" or \"right\"", name));
    return {};
  }
  // ReadBox would refuse these values too, but its message could not say that a side name is also
  // accepted.
  if (!value.is_object()) {
    errors_.Add(path, "expected a side name or a box {\"x\", \"y\", \"width\", \"height\"}, found " +
                          DescribeJsonType(value));
    return {};
  }
  return {std::nullopt, ReadBox(value, path)};
}

BoardBox LevelFileReader::ReadBox(const json& value, const std::string& path) {
  const JsonObjectReader box(value, path, errors_, {"x", "y", "width", "height"});
  return {{box.Number("x", Presence::Required).value_or(0), box.Number("y", Presence::Required).value_or(0)},
          {box.Number("width", Presence::Required, Sign::Positive).value_or(0),
           box.Number("height", Presence::Required, Sign::Positive).value_or(0)}};
}

Polygon LevelFileReader::ReadPolygon(const json& value, const std::string& path) {
  Polygon points;
  // Three points are the fewest that enclose an area. Their order, and whether edges cross, is not
  // looked at here.
  ReadArray(value, path, errors_, 3, MAX_POLYGON_POINTS,
            [&](const json& v, const std::string& p) { points.push_back(ReadPolygonPoint(v, p)); });
  return points;
}

BoardPoint LevelFileReader::ReadPolygonPoint(const json& value, const std::string& path) {
  // The length is tested before value[0] and value[1] are touched, since indexing a const array
  // past its end is undefined. [1, 2, 3] is reported as "an array of 3".
  if (!value.is_array() || value.size() != 2) {
    errors_.Add(path, "expected a point [x, y], found " +
                          (value.is_array() ? fmt::format("an array of {}", value.size()) : DescribeJsonType(value)));
    return {0, 0};
  }
  return {ReadNumber(value[0], IndexPath(path, 0), errors_).value_or(0),
          ReadNumber(value[1], IndexPath(path, 1), errors_).value_or(0)};
}

// Accepts a name, an angle or a vector, and gives a unit vector whichever is used. Up is returned
// after an error.
BoardPoint LevelFileReader::ReadDirection(const json& value, const std::string& path) {
  if (value.is_string()) {
    const auto& name = value.get_ref<const std::string&>();
    if (const auto direction = NamedDirection(name)) return *direction;
    // fmt prints a doubled brace as a single one; the plain string further down needs no doubling.
    errors_.Add(path, fmt::format("unknown direction \"{}\"; use \"up\", \"down\", \"left\", \"right\", an angle in "
                                  "degrees or {{\"x\": ..., \"y\": ...}}",
                                  name));
    return {0, 1};
  }
  if (value.is_number()) {
    const auto degrees = ReadNumber(value, path, errors_);
    return degrees ? DirectionFromDegrees(*degrees) : BoardPoint{0, 1};
  }
  if (value.is_object()) return ReadDirectionVector(value, path);
  errors_.Add(path, "expected \"up\", \"down\", \"left\", \"right\", an angle in degrees or {\"x\": ..., \"y\": ...}, "
                    "found " + DescribeJsonType(value));
  return {0, 1};
}

BoardPoint LevelFileReader::ReadDirectionVector(const json& value, const std::string& path) {
  const JsonObjectReader vector(value, path, errors_, {"x", "y"});
  const auto x = vector.Number("x", Presence::Required), y = vector.Number("y", Presence::Required);
  // Stopping here keeps a missing coordinate from counting as 0 and drawing a false report of no
  // length.
  if (!x || !y) return {0, 1};
  const double length = std::hypot(double{*x}, double{*y});
  // Dividing by a length of 0 would give NaN, so vectors this short are refused. Others are scaled
  // to length 1: {3, 4} has length 5 and becomes {0.6, 0.8}.
  if (length < 1e-6) {
    errors_.Add(path, "has no length; a direction needs x or y other than 0");
    return {0, 1};
  }
  return {static_cast<float>(*x / length), static_cast<float>(*y / length)};
}

std::optional<eng::Color> LevelFileReader::ReadColour(const json& value, const std::string& path) {
  if (!value.is_string()) {
    errors_.Add(path, "expected a colour \"#RRGGBB\", found " + DescribeJsonType(value));
    return std::nullopt;
  }
  const auto& text = value.get_ref<const std::string&>();
  eng::Color colour;
  if (text.find('\0') == std::string::npos && eng::Color::FromHex(text.c_str(), colour)) return colour;
  errors_.Add(path, fmt::format("\"{}\" is not a colour; write it as \"#RRGGBB\" or \"#RRGGBBAA\"", text));
  return std::nullopt;
}

}  // namespace VelkGames::Tavron::Levels
