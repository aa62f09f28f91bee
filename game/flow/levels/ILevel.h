#pragma once
// A level of the catalogue as the level system and its controllers see it: an id and the
// class of the controller that loads it.
#include <string>

#include "game/framework/TypeRegistry.h"

namespace VelkGames::Systems::Levels {

class ILevel {
 public:
  virtual ~ILevel() = default;
  // The controller class, or null when the stored name named no known class.
  virtual const TypeTag* LevelControllerType() const = 0;
  virtual const std::string& ID() const = 0;
  virtual void ID(std::string id) = 0;
};

}  // namespace VelkGames::Systems::Levels
