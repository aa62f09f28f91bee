#pragma once
// The level-controller classes a catalogue entry can name, made known to the type registry.

namespace VelkGames::Systems::Levels {

void RegisterLevelControllerTypes();

}  // namespace VelkGames::Systems::Levels
