/*
 * Turns the player's saved place into a running level load and moves that place on after a win.
 * ConfigureAndLoadLevel has SetLevel settle on a playable entry, matches the entry's controller
 * type against the controllers gathered below this object, and hands the level over. The loading
 * flag then stays up until a LevelLoadedEvent arrives. A won game only changes the numbers; the
 * next level starts when ConfigureAndLoadLevel is called again. Both events reach the system only
 * between Initialize and DeInitialize.
 */
#include "game/flow/levels/LevelSystem.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/flow/levels/UnreadableLevel.h"
#include "game/framework/SaturatingCount.h"
#include "game/framework/events/EventManager.h"
#include "game/save/SavedMembers.h"

namespace VelkGames::Systems::Levels {

using EventSystem::EventManager;
using GameStates::Events::GameWonEvent;

void LevelSystem::SetDefaults() {
  BaseSystem::SetDefaults();
  // As a catalogue index, 1 is the second entry, because indices count from 0.
  currentLevelNumber = 1;
  highestLevelNumber = 1;
}

void LevelSystem::DeclareSaved(Save::SavedMembers& saved) {
  saved.SavedAs("Velk.Level.CurrentLevelNumber", currentLevelNumber);
  saved.SavedAs("Velk.Level.HighestLevelNumber", highestLevelNumber);
}

void LevelSystem::Initialize() {
  BaseSystem::Initialize();
  EventManager::RegisterHandler<GameWonEvent, &LevelSystem::OnGameWonEvent>(this);
  EventManager::RegisterHandler<Events::LevelLoadedEvent, &LevelSystem::OnLevelLoadedEvent>(this);
}

void LevelSystem::DeInitialize() {
  StopAllCoroutines();
  EventManager::UnregisterHandler<GameWonEvent, &LevelSystem::OnGameWonEvent>(this);
  EventManager::UnregisterHandler<Events::LevelLoadedEvent, &LevelSystem::OnLevelLoadedEvent>(this);
  BaseSystem::DeInitialize();
}

LevelSystem::~LevelSystem() {
  EventManager::UnregisterHandler<GameWonEvent, &LevelSystem::OnGameWonEvent>(this);
  EventManager::UnregisterHandler<Events::LevelLoadedEvent, &LevelSystem::OnLevelLoadedEvent>(this);
}

void LevelSystem::OnGameWonEvent(const GameWonEvent& /*e*/) { IncreaseLevel(); }

void LevelSystem::OnLevelLoadedEvent(const Events::LevelLoadedEvent& /*e*/) { levelLoading = false; }

std::int32_t LevelSystem::NextIndex(std::int32_t index) const {
  // Signed, so that an empty catalogue gives a last index of -1 instead of wrapping to a huge
  // value. With 30 entries, 28 leads to 29 and 29 to 10.
  const auto count = static_cast<std::int64_t>(LevelCount());
  return index < count - 1 ? index + 1 : LOOP_LEVEL_INDEX;
}

void LevelSystem::IncreaseLevel() {
  // The two numbers part at the first loop: with 30 entries, a win at index 29 and count 29 gives
  // index 10 and count 30.
  currentLevelNumber = NextIndex(currentLevelNumber);
  // A count loaded at the largest value stays there rather than wrapping negative.
  Utilities::AddOneSaturating(highestLevelNumber);
}

void LevelSystem::SetLevelIndex(std::int32_t levelIndex) {
  currentLevelNumber = levelIndex;
  highestLevelNumber = levelIndex;
}

void LevelSystem::SetCurrentLevelNumberViaID(const std::string& levelId) {
  // Set before the search, so a missing catalogue or an unknown id both end at -1, which SetLevel
  // treats as out of range.
  currentLevelNumber = -1;
  if (!allLeves) return;
  for (std::size_t i = 0; i < allLeves->Levels.size(); ++i) {
    const auto& level = allLeves->Levels[i];
    if (level && level->ID() == levelId) {
      currentLevelNumber = static_cast<std::int32_t>(i);
      return;
    }
  }
}

void LevelSystem::SetLevel() {
  // Cleared first, so each early return below leaves no level and ConfigureAndLoadLevel finds no
  // controller to start.
  currentLevel = nullptr;
  const auto count = static_cast<std::int64_t>(LevelCount());
  if (!allLeves || currentLevelNumber < 0 || currentLevelNumber >= count) {
    eng::Log::Error(OUT_OF_INDEX_MESSAGE);
    // The fallback entry must exist; without it (no catalogue, or a short one) the number
    // is kept, so the player's place survives a catalogue that failed to load.
    if (LOOP_LEVEL_INDEX >= count) {
      // A recorded read failure is the reason given first, as it explains the empty catalogue too.
      // The count message is for a short list, such as 8 entries with the number at 9.
      ReportUnavailable(!catalogueProblem.empty() ? catalogueProblem
                        : count == 0
                            ? std::string("The level catalogue lists no levels.")
                            : fmt::format("The level catalogue lists {} levels, too few to play level {}.", count,
                                          currentLevelNumber));
      return;
    }
    currentLevelNumber = LOOP_LEVEL_INDEX;
  }
  if (!SkipUnreadableEntries()) {
    ReportUnavailable("None of the levels in the catalogue can be read.");
    return;
  }
  currentLevel = allLeves->Levels[static_cast<std::size_t>(currentLevelNumber)];
}

bool LevelSystem::SkipUnreadableEntries() {
  const std::int32_t start = currentLevelNumber;
  // The win rule visits every index it can reach within as many steps as there are entries.
  for (std::size_t step = 0; step < LevelCount(); ++step) {
    const auto& entry = allLeves->Levels[static_cast<std::size_t>(currentLevelNumber)];
    // The cast gives null for an empty entry as well as for a readable one, so the entry itself is
    // tested too.
    const auto* unreadable = dynamic_cast<const Data::UnreadableLevel*>(entry.get());
    if (entry && !unreadable) return true;
    eng::Log::Error("Level {0} of the catalogue can not be played and is passed over: {1}", currentLevelNumber,
                    unreadable ? unreadable->Why() : std::string("the entry is empty"));
    currentLevelNumber = NextIndex(currentLevelNumber);
  }
  // Puts the player's place back, so a later load begins its search from the same entry.
  currentLevelNumber = start;
  return false;
}

void LevelSystem::ReportUnavailable(const std::string& why) {
  eng::Log::Error("No level can be played: {0}", why);
  Events::LevelsUnavailableEvent::Create(why)->Send();
}

const std::vector<LevelSystem::ControllerEntry>& LevelSystem::LevelControllers() {
  if (!controllersGathered) {
    // The search runs once, even when it finds nothing; a controller added to the object after the
    // first load is not picked up.
    controllersGathered = true;
    for (ILevelController* controller : gameObject()->GetComponentsInChildren<ILevelController>()) {
      // The interface is no component itself, and the weak reference needs one, so the object is
      // cast across to its component side.
      if (auto* component = dynamic_cast<eng::Component*>(controller))
        levelControllers.push_back({eng::Ref<eng::Component>(component), controller});
    }
  }
  return levelControllers;
}

ILevelController* LevelSystem::FindController(const TypeTag* controllerType) {
  if (!controllerType) return nullptr;
  // The reference is checked before typeid touches the controller, which may be destroyed by then.
  // The match is on the exact class, so a controller derived from the named one does not count.
  for (const ControllerEntry& entry : LevelControllers())
    if (entry.component && std::type_index(typeid(*entry.controller)) == controllerType->type) return entry.controller;
  return nullptr;
}

ILevelController* LevelSystem::CurrentLevelController() const {
  return currentLevelController.component ? currentLevelController.controller : nullptr;
}

void LevelSystem::ConfigureAndLoadLevel() {
  SetLevel();
  // Copied before the new choice overwrites it. It can be the same controller as the chosen one,
  // when two levels in a row name the same class.
  previousLevelController = currentLevelController;
  ILevelController* chosen = FindController(currentLevel ? currentLevel->LevelControllerType() : nullptr);
  currentLevelController = {eng::Ref<eng::Component>(dynamic_cast<eng::Component*>(chosen)), chosen};
  if (!chosen) return;
  // Raised before the call, because a controller that announces its level within LoadLevel would
  // otherwise have its reset overwritten and the flag would stay up.
  levelLoading = true;
  try {
    chosen->LoadLevel(currentLevel, previousLevelController.component ? previousLevelController.controller : nullptr);
  } catch (...) {
    levelLoading = false;  // nothing was started
    throw;
  }
}

void LevelSystem::LevelUnLoaded() { Events::LevelUnloadedEvent::Create()->Send(); }

}  // namespace VelkGames::Systems::Levels
