#pragma once

namespace VelkGames::Systems {

// A system's own start-up and tear-down: registering and removing its event handlers,
// reaching the systems it works with.
class ISystem {
 public:
  virtual ~ISystem() = default;
  virtual void Initialize() = 0;
  virtual void DeInitialize() = 0;
};

}  // namespace VelkGames::Systems
