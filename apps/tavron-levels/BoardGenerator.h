#pragma once
// Draws random boards that look designed: plates of varied shapes (bars, corners, tees,
// squares, crosses, discs, diamonds, hexagons) laid out on the board's cell grid, mirrored
// left to right, turned half round about the centre, or free. Each board it returns keeps
// to the rules a player sees: no plate lies hidden under the plates above it, every screw
// stands in the open where a tap finds it, plates of one layer never overlap, and a hole
// stays free to start with. Whether the board can be won is the solver's business.
//
// The same options and seed always draw the same board.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tavron::levels {

enum class BoardLayout { Free, Mirror, Rotate };
const char* BoardLayoutName(BoardLayout layout);
std::optional<BoardLayout> BoardLayoutFromName(const std::string& name);

struct BoardRecipe {
  int width = 6;   // board units; the cells are one unit square
  int height = 8;
  int plates = 4;
  int layers = 2;
  int ropes = 0;
  int ice = 0;          // ice sheets
  int freeHoles = 2;    // open board holes to start with
  int hiddenHoles = 0;  // board holes under plates, opened as the plates go
  int looseScrews = 0;  // screws standing in board holes, in the way of sliding plates
  bool roundPlates = true;  // discs, diamonds and hexagons beside the grid shapes
  BoardLayout layout = BoardLayout::Mirror;
};

struct GeneratedBoard {
  nlohmann::ordered_json json;  // a level file
  std::string text;             // the same, as written to disk
};

class BoardGenerator {
 public:
  static constexpr int MAX_SIDE = 16;
  static constexpr int MAX_PLATES = 14;  // one colour each

  // Checks the recipe; an empty string when it can be drawn, else what is wrong with it.
  static std::string Check(const BoardRecipe& recipe);

  // One board, or null when this seed's tries did not fit the recipe (too many plates for
  // the board, no room left for holes); `why` then says what failed last.
  static std::optional<GeneratedBoard> Draw(const BoardRecipe& recipe, const std::string& id, std::uint64_t seed,
                                            std::string& why);
};

}  // namespace tavron::levels
