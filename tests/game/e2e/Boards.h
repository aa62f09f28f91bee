#pragma once
// Small boards for playing the whole game through taps.
namespace e2e_test {

// One plate pinned by one screw, and a free hole below it: tap the screw, tap the free hole,
// and the plate slides up and out. "%ID%" is replaced by the level's id.
inline constexpr const char* kTwoTapBoard = R"({
  "id": "%ID%",
  "duration": 300,
  "board": { "width": 6, "height": 8 },
  "holes": [ { "name": "pin", "x": 0.5, "y": 0.5 }, { "name": "free", "x": 0.5, "y": -2.5 } ],
  "plates": [ {
    "name": "red", "colour": "#E04848", "direction": "up", "speed": 8,
    "grid": { "x": 0, "y": 1, "rows": ["#"] },
    "holes": [ { "hole": "pin", "x": 0.5, "y": 0.5 } ] } ],
  "screws": [ { "name": "s1", "hole": "pin" } ]
})";

// Every hole holds a screw and nothing can move: the board is stuck from the start.
inline constexpr const char* kStuckBoard = R"({
  "id": "%ID%",
  "duration": 300,
  "board": { "width": 6, "height": 8 },
  "holes": [ { "name": "pin", "x": 0.5, "y": 0.5 } ],
  "plates": [ {
    "name": "red", "colour": "#E04848", "direction": "up",
    "grid": { "x": 0, "y": 1, "rows": ["#"] },
    "holes": [ { "hole": "pin", "x": 0.5, "y": 0.5 } ] } ],
  "screws": [ { "name": "s1", "hole": "pin" } ]
})";

// Not a board: its plate names a hole that does not exist.
inline constexpr const char* kBrokenBoard = R"({
  "id": "%ID%",
  "duration": 300,
  "board": { "width": 6, "height": 8 },
  "holes": [ { "name": "pin", "x": 0.5, "y": 0.5 } ],
  "plates": [ {
    "name": "red", "colour": "#E04848", "direction": "up",
    "grid": { "x": 0, "y": 1, "rows": ["#"] },
    "holes": [ { "hole": "nowhere", "x": 0.5, "y": 0.5 } ] } ]
})";

}  // namespace e2e_test
