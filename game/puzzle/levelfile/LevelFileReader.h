#pragma once
// Turns the JSON tree of a level file into a LevelFile, reporting every problem of form:
// unknown keys, wrong types, missing fields and values out of their range. The board's
// own rules (names, positions, exits) are the validator's.

#include "game/puzzle/levelfile/JsonFieldReader.h"
#include "game/puzzle/levelfile/LevelFile.h"

namespace VelkGames::Tavron::Levels {

class LevelFileReader {
 public:
  explicit LevelFileReader(LevelFileErrors& errors) : errors_(errors) {}

  // The level as far as it could be read; complete only when no error was added.
  LevelFile Read(const nlohmann::json& root);

 private:
  BoardSize ReadBoard(const nlohmann::json& value, const std::string& path);
  LevelHole ReadHole(const nlohmann::json& value, const std::string& path);
  LevelPlate ReadPlate(const nlohmann::json& value, const std::string& path);
  PlateShape ReadPlateShape(const JsonObjectReader& plate);
  PlateGrid ReadGrid(const nlohmann::json& value, const std::string& path);
  void ReadGridRows(const JsonObjectReader& grid, PlateGrid& out);
  PlateHole ReadPlateHole(const nlohmann::json& value, const std::string& path);
  LevelScrew ReadScrew(const nlohmann::json& value, const std::string& path);
  LevelRope ReadRope(const nlohmann::json& value, const std::string& path);
  LevelIce ReadIce(const nlohmann::json& value, const std::string& path);
  LevelExit ReadExit(const nlohmann::json& value, const std::string& path, const BoardSize& board);
  BoardBox ReadBox(const nlohmann::json& value, const std::string& path);
  Polygon ReadPolygon(const nlohmann::json& value, const std::string& path);
  BoardPoint ReadPolygonPoint(const nlohmann::json& value, const std::string& path);
  BoardPoint ReadDirection(const nlohmann::json& value, const std::string& path);
  BoardPoint ReadDirectionVector(const nlohmann::json& value, const std::string& path);
  std::optional<eng::Color> ReadColour(const nlohmann::json& value, const std::string& path);

  LevelFileErrors& errors_;
};

}  // namespace VelkGames::Tavron::Levels
