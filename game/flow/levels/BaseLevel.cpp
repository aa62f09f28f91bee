/*
 * Turns a stored controller name into the class that will load a level, at construction with a
 * default and again on each later set, so the stored text and the resolved type change together.
 */
#include "game/flow/levels/BaseLevel.h"

#include "engine/platform/Log.h"
#include "game/flow/controllers/BonusLevelController.h"
#include "game/flow/controllers/DefaultLevelController.h"
#include "game/flow/controllers/LevelControllerTypes.h"
#include "game/flow/levels/BonusLevelData.h"

namespace VelkGames::Systems::Levels::Data {

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  // Text of nothing but spaces must leave here, since substr from npos would throw.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

BaseLevel::BaseLevel() { SetLevelControllerType(StoredNameOf(FullTypeName<DefaultLevelController>())); }

BaseLevel::~BaseLevel() = default;

std::string BaseLevel::StoredNameOf(const std::string& fullTypeName) {
  return fullTypeName + ", " + MODULE_NAME;
}

void BaseLevel::SetLevelControllerType(std::string storedName) {
  levelControllerType_ = std::move(storedName);
  RegisterLevelControllerTypes();
  // The view reads the member, so the name is stored first. "A.B , Tavron" gives "A.B"; without a
  // comma, find returns npos and the whole text is taken.
  const std::string_view className = Trimmed(std::string_view(levelControllerType_).substr(
      0, std::string_view(levelControllerType_).find(',')));
  resolvedControllerType_ = className.empty() ? nullptr : TypeRegistry::Find(className);
  if (!resolvedControllerType_)
    eng::Log::Warning("'{0}' was referenced but class type was not found.", levelControllerType_);
}

BonusLevelData::BonusLevelData() { SetLevelControllerType(StoredNameOf(FullTypeName<BonusLevelController>())); }

}  // namespace VelkGames::Systems::Levels::Data
