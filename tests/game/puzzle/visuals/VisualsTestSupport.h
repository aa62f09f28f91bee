#pragma once
// A board with a piece of every kind the meshes draw, played in the level tools' headless
// game, so its pieces are built by the real builder and moved by the real rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/MeshRenderer.h"
#include "game/bot/BoardSession.h"
#include "game/bot/HeadlessGame.h"
#include "game/puzzle/board/BoardVisual.h"
#include "game/puzzle/levelfile/LevelFileParser.h"
#include "game/puzzle/visuals/BoardDresser.h"
#include "game/puzzle/visuals/BoardMeshCache.h"

namespace visuals_test {

namespace Board = VelkGames::Tavron::Board;
namespace Bot = VelkGames::Tavron::Bot;
using Board::BoardVisual;
using Board::VisualKind;

// Two plates of one outline in two colours ("red", "blue"), an L-shaped one ("green"), their
// holes and screws, two free holes, and a sheet of ice of three pieces at the bottom right.
// Moving the screw of "a" to "f1" lets "red" slide up and out and breaks the first piece.
inline constexpr const char* kEveryPieceBoard = R"({
  "id": "every-piece",
  "duration": 120,
  "board": { "width": 6, "height": 8 },
  "holes": [ { "name": "a", "x": -1.5, "y": 2.5 }, { "name": "b", "x": -1.5, "y": 0.5 },
             { "name": "c", "x": 0.5, "y": -1.5 },
             { "name": "f1", "x": -2.5, "y": -3.5 }, { "name": "f2", "x": -1.5, "y": -3.5 } ],
  "plates": [
    { "name": "red", "colour": "#E04848", "direction": "up", "speed": 8,
      "grid": { "x": -2, "y": 3, "rows": ["####"] }, "holes": [ { "hole": "a", "x": -1.5, "y": 2.5 } ] },
    { "name": "blue", "colour": "#3060D0", "direction": "up", "speed": 8,
      "grid": { "x": -2, "y": 1, "rows": ["####"] }, "holes": [ { "hole": "b", "x": -1.5, "y": 0.5 } ] },
    { "name": "green", "colour": "#40A860", "layer": 1, "direction": "left", "speed": 8,
      "grid": { "x": 0, "y": -1, "rows": ["##", "#."] }, "holes": [ { "hole": "c", "x": 0.5, "y": -1.5 } ] } ],
  "screws": [ { "name": "s-a", "hole": "a" }, { "name": "s-b", "hole": "b" }, { "name": "s-c", "hole": "c" } ],
  "ice": [ { "pieces": 3, "rect": { "x": 2, "y": -3, "width": 1.5, "height": 1 }, "layer": 2 } ]
})";

inline VelkGames::Tavron::Levels::LevelFile ParseBoard(const char* text) {
  auto parsed = VelkGames::Tavron::Levels::ParseLevelFile(text, "every-piece.json");
  if (!parsed.ok()) {
    std::string errors;
    for (const auto& error : parsed.errors) errors += error.ToString() + "\n";
    ADD_FAILURE() << errors;
    return {};
  }
  return *parsed.level;
}

inline std::vector<BoardVisual*> VisualsOf(const eng::GameObject& root, VisualKind kind) {
  std::vector<BoardVisual*> found;
  for (BoardVisual* visual : root.GetComponentsInChildren<BoardVisual>(true))
    if (visual->kind == kind) found.push_back(visual);
  return found;
}

inline eng::MeshRenderer* RendererOf(const BoardVisual& visual) {
  return visual.gameObject()->GetComponent<eng::MeshRenderer>();
}

// Whether a backend would draw the piece now.
inline bool Drawn(const BoardVisual& visual) {
  const eng::MeshRenderer* renderer = RendererOf(visual);
  return renderer && visual.gameObject()->activeInHierarchy() && renderer->WillDraw();
}

}  // namespace visuals_test
