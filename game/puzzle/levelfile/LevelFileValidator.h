#pragma once
// The board's own rules, checked on a level whose form is sound: names unique and found,
// every hole on the board or on a plate, plate holes over their board holes, one screw per
// hole, ropes that can exist, shapes that are one simple piece, and a way out for every plate.

#include "game/puzzle/levelfile/LevelFile.h"
#include "game/puzzle/levelfile/LevelFileError.h"

#include <map>
#include <string>
#include <vector>

namespace VelkGames::Tavron::Levels {

// Every problem found, each naming the file, the field and what is wrong.
std::vector<LevelFileError> ValidateLevelFile(const LevelFile& level, const std::string& fileName);

class LevelFileValidator {
 public:
  LevelFileValidator(const LevelFile& level, LevelFileErrors& errors) : level_(level), errors_(errors) {}
  void Validate();

 private:
  template <typename Entry>
  std::map<std::string, std::size_t> IndexNames(const std::vector<Entry>& entries, const char* kind);
  void CheckPlateShapes();
  void CheckIceAreas();
  void CheckOutline(const Polygon& outline, const std::string& path);
  void CheckPlateHoles();
  void CheckPlateHole(std::size_t plate, std::size_t index, std::map<std::string, std::string>& plateHoleOver);
  void CheckHolesLieSomewhere();
  void CheckScrews();
  void CheckRopes();
  void CheckRopeEnd(const std::string& screw, const std::string& path, std::size_t rope,
                    std::map<std::string, std::size_t>& tiedBy);
  void CheckExits();

  const LevelFile& level_;
  LevelFileErrors& errors_;
  std::map<std::string, std::size_t> holeByName_;
  std::map<std::string, std::size_t> screwByName_;
  std::vector<Polygon> plateOutlines_;  // empty for a plate whose shape is at fault
};

}  // namespace VelkGames::Tavron::Levels
