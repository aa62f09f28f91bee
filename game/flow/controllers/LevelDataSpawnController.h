#pragma once
// A scene component that builds part of an ordinary level's content; the default level
// controller calls every one it finds in the loaded scenes.
#include "engine/core/Component.h"
#include "game/flow/controllers/ISpawnManager.h"
#include "game/flow/levels/LevelData.h"

namespace VelkGames::Systems::Levels {

class LevelDataSpawnController : public eng::Component, public ISpawnManager<Data::LevelData> {};

}  // namespace VelkGames::Systems::Levels
