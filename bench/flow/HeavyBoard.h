/*
 * Writes a level as JSON text in one run of nested loops, filling separate hole, plate and screw
 * lists that refer to one another only through the hole names.
 */
#pragma once
// The heaviest board the benchmarks play: 60 plates of two cells, each pinned by two
// screws, over 200 holes (120 under the plates, 80 free below them).
#include <string>

#include <fmt/format.h>

namespace flow_bench {

// The id goes into the text unescaped, so it must hold no quotes or backslashes.
inline std::string HeavyBoardJson(const std::string& id) {
  std::string holes, plates, screws;
  // The separator goes before every item but the first, since JSON allows no trailing comma.
  auto add = [](std::string& list, const std::string& item) { list += (list.empty() ? "" : ",\n") + item; };
  for (int column = 0; column < 6; ++column) {
    for (int row = 0; row < 10; ++row) {
      const float left = -11.0f + column * 4.0f, top = 13.0f - row * 2.5f;
      const std::string plate = fmt::format("p{}_{}", column, row);
      std::string plateHoles;
      for (int cell = 0; cell < 2; ++cell) {
        const std::string hole = fmt::format("{}_h{}", plate, cell);
        // Holes sit at cell centres, measured from the plate's top left corner: plate p0_0 (left
        // -11, top 13) gets x -10.5 and -9.5, y 12.5.
        const float x = left + 0.5f + cell, y = top - 0.5f;
        add(holes, fmt::format(R"({{ "name": "{}", "x": {}, "y": {} }})", hole, x, y));
        add(plateHoles, fmt::format(R"({{ "hole": "{}", "x": {}, "y": {} }})", hole, x, y));
        add(screws, fmt::format(R"({{ "name": "{}_s", "hole": "{}" }})", hole, hole));
      }
      add(plates, fmt::format(R"({{ "name": "{}", "colour": "#3C78D8", "direction": "up",
          "grid": {{ "x": {}, "y": {}, "rows": ["##"] }}, "holes": [{}] }})",
                              plate, left, top, plateHoles));
    }
  }
  // Starts at y -11, one unit below the lowest plate holes (y -10), so no free hole coincides with
  // a pinned one.
  for (int row = 0; row < 4; ++row)
    for (int i = 0; i < 20; ++i)
      add(holes, fmt::format(R"({{ "name": "free{}_{}", "x": {}, "y": {} }})", row, i, -11.4f + i * 1.2f,
                             -11.0f - row * 1.2f));
  return fmt::format(R"({{ "id": "{}", "duration": 600, "board": {{ "width": 30, "height": 32 }},
    "holes": [{}], "plates": [{}], "screws": [{}] }})",
                     id, holes, plates, screws);
}

}  // namespace flow_bench
