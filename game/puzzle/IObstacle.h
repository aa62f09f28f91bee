#pragma once
// What a sliding block must stop at: blocks and screws. A block's sweep asks the rigid body
// it meets whether one of its components is an obstacle.

namespace VelkGames::Tavron {

class IObstacle {
 public:
  virtual ~IObstacle() = default;

 protected:
  IObstacle() = default;
  IObstacle(const IObstacle&) = default;
  IObstacle& operator=(const IObstacle&) = default;
};

}  // namespace VelkGames::Tavron
