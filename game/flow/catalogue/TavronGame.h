#pragma once
// Starts the game on an engine: the engine modules it needs (physics, the touch layer), the
// game's scenes, then the start scene, whose systems wake in their execution order. The
// game then runs on the engine's frames.
#include "engine/core/Engine.h"
#include "game/flow/gamescenes/GameScenes.h"

namespace VelkGames::Tavron {

void StartTavron(eng::Engine& engine, Scenes::GameSceneSettings settings);

}  // namespace VelkGames::Tavron
