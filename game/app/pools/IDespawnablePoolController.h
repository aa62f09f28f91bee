#pragma once

namespace VelkGames::Systems::GamePlayPools {

// A pool controller that can return everything it spawned at once.
class IDespawnablePoolController {
 public:
  virtual ~IDespawnablePoolController() = default;
  virtual void DespawnAll() = 0;
};

}  // namespace VelkGames::Systems::GamePlayPools
