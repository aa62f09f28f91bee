#pragma once
// The game's start-up: what the program shows once the engine is running. This is the one
// place that knows which scenes the game opens with.
#include <filesystem>
#include <optional>

namespace eng {
class Engine;
}

namespace tavron {

struct BootOptions {
  std::optional<std::filesystem::path> contentDir;
};

void BootGame(eng::Engine& engine, const BootOptions& options);

}  // namespace tavron
