/*
 * Holds the untemplated part of the event bus: a process-wide record of how to empty each event
 * type's handler list, and the two ways a bad send is reported, by exception or by log.
 */
#include "game/framework/events/EventManager.h"

#include <boost/core/demangle.hpp>

#include <stdexcept>
#include <vector>

#include "engine/platform/Log.h"

namespace VelkGames::Systems::EventSystem {
namespace {

// Outlives every other static, like the lists it empties.
std::vector<void (*)()>& HandlerListClearers() {
  static auto* clearers = new std::vector<void (*)()>;
  return *clearers;
}

}  // namespace

void EventManager::TrackHandlerList(void (*clear)()) { HandlerListClearers().push_back(clear); }

void EventManager::ResetForTests() {
  // Clearing keeps the list object itself, so nothing is pushed onto this vector while the loop
  // runs.
  for (void (*clear)() : HandlerListClearers()) clear();
}

void EventManager::RefuseUnownedEvent() {
  throw std::logic_error("an event must be made as a std::shared_ptr (by its Create) before it is sent");
}

void EventManager::ReportNullEvent(const char* typeName) {
  eng::Log::Error("An empty {0} was sent on the event bus; no handler was called", boost::core::demangle(typeName));
}

}  // namespace VelkGames::Systems::EventSystem
