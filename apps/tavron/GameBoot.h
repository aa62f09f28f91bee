#pragma once
// The game's start-up: what the program shows once the engine is running. This is the one
// place that knows which scenes the game opens with.
#include <filesystem>

namespace eng {
class Engine;
}

namespace tavron {

struct BootOptions {
  std::filesystem::path contentDir;  // the levels: catalogue.json and the boards it lists
  bool demo = false;                 // the sample board instead of the game
  bool drawBoards = true;            // give the boards meshes (a window draws them)
};

void BootGame(eng::Engine& engine, const BootOptions& options);

}  // namespace tavron
