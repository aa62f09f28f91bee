#pragma once

namespace VelkGames::Systems::Levels {

// Builds and removes one part of a level's content.
template <class T>
class ISpawnManager {
 public:
  virtual ~ISpawnManager() = default;
  virtual void Spawn(const T& data) = 0;
  virtual void Despawn() = 0;
};

}  // namespace VelkGames::Systems::Levels
