// Any bytes at all must come back from the parser as a level or as errors: never a crash, a
// hang, an exception or undefined behaviour. A level that passes must hold what the
// validator promises the board builder.
//
//   fuzz_levelfile -dict=fuzz/levelfile/levelfile.dict corpus/ content/levels/

#include "game/puzzle/levelfile/LevelFileParser.h"
#include "game/puzzle/levelfile/PlateGeometry.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace VelkGames::Tavron::Levels;

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckSoundLevel(const LevelFile& level) {
  Require(!level.plates.empty());
  for (const LevelPlate& plate : level.plates) {
    Require(!PlateOutline(plate).empty());
    for (const PlateHole& hole : plate.holes) Require(PlateContains(plate, hole.position));
    Require(SlideDistanceToClear(plate, level.board) >= 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const LevelFileResult result = ParseLevelFile(text, "fuzz.json");
  Require(result.ok() == result.errors.empty());
  for (const LevelFileError& error : result.errors) Require(!error.message.empty() && error.file == "fuzz.json");
  if (result.ok()) CheckSoundLevel(*result.level);
  return 0;
}
