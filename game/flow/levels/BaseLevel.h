#pragma once
// The common part of every catalogue entry: its id and the controller class that loads it.
// The controller class is kept as a name, "<full class name>, <module>", the way catalogue
// files write it, and is resolved to the class as soon as it is set.
#include <string>

#include "game/flow/levels/ILevel.h"

namespace VelkGames::Systems::Levels::Data {

class BaseLevel : public ILevel {
 public:
  static constexpr const char* MODULE_NAME = "Tavron";

  BaseLevel();
  ~BaseLevel() override = 0;

  // "<full class name>, <module>" of the controller; the module part may be left out. A name
  // that resolves to no known controller class logs a warning and leaves the level without
  // one, so no controller will load it.
  void SetLevelControllerType(std::string storedName);
  const std::string& StoredLevelControllerType() const { return levelControllerType_; }
  // The stored form of a controller class's name.
  static std::string StoredNameOf(const std::string& fullTypeName);

  const TypeTag* LevelControllerType() const override { return resolvedControllerType_; }
  const std::string& ID() const override { return id_; }
  void ID(std::string id) override { id_ = std::move(id); }

 private:
  std::string levelControllerType_;
  const TypeTag* resolvedControllerType_ = nullptr;
  std::string id_;
};

}  // namespace VelkGames::Systems::Levels::Data
