/*
 * Turns raw finger reports into bus events while a level is loaded. The level events open and
 * close the gate canGetInput, which is tested before a report is passed on. An accepted down sends
 * the first-input event if it is due, then the pointer-down, then the pan start; dragActive then
 * lets moves and the final up through as pan events. Sends are synchronous, so a handler can close
 * the gate halfway through a report.
 */
#include "game/input/InputSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/TouchLayer.h"
#include "game/flow/states/GameStateSystem.h"
#include "game/framework/events/EventManager.h"
#include "game/input/InputEvents.h"

namespace VelkGames::Systems::Input {

using EventSystem::EventManager;
using Levels::Events::LevelLoadedEvent;
using Levels::Events::LevelUnloadedEvent;
using namespace Events;

void InputSystem::Initialize() {
  BaseSystem::Initialize();
  EventManager::RegisterHandler<LevelLoadedEvent, &InputSystem::OnLevelLoaded>(this);
  EventManager::RegisterHandler<LevelUnloadedEvent, &InputSystem::OnLevelUnloaded>(this);
  // The callbacks capture this, and RemoveHandlers can only unsubscribe them with these tokens, so
  // the tokens must be kept until then.
  touchSubscriptions = {
      eng::TouchLayer::OnFingerDown([this](const eng::Finger& f) { PointerDown(f); }),
      eng::TouchLayer::OnFingerUpdate([this](const eng::Finger& f) { DragExecuting(f); }),
      eng::TouchLayer::OnFingerTap([this](const eng::Finger& f) { PointerClick(f); }),
      eng::TouchLayer::OnFingerUp([this](const eng::Finger& f) { PointerUp(f); }),
  };
}

void InputSystem::DeInitialize() {
  BaseSystem::DeInitialize();
  RemoveHandlers();
}

void InputSystem::RemoveHandlers() {
  EventManager::UnregisterHandler<LevelLoadedEvent, &InputSystem::OnLevelLoaded>(this);
  EventManager::UnregisterHandler<LevelUnloadedEvent, &InputSystem::OnLevelUnloaded>(this);
  for (int token : touchSubscriptions) eng::TouchLayer::Unsubscribe(token);
  // DeInitialize and the destructor both come here; emptying the list keeps a second pass from
  // unsubscribing the same tokens again.
  touchSubscriptions.clear();
}

void InputSystem::Start() {
  BaseSystem::Start();
  if (!eng::TouchLayer::isInstalled() && eng::Engine::Current()) eng::TouchLayer::Install(*eng::Engine::Current());
}

void InputSystem::PointerDown(const eng::Finger& finger) {
  if (!canGetInput || finger.isOverGui) return;
  FirstInputCheck();
  PointerDownEvent::Create(finger)->Send();
  DragStart(finger);
}

void InputSystem::FirstInputCheck() {
  if (isFirstInputGiven) return;
  FirstInputEvent::Create()->Send();
  Velk::GetSystem<GameStates::GameStateSystem>()->StartGame();
  isFirstInputGiven = true;
}

void InputSystem::DragStart(const eng::Finger& finger) {
  // Tested again because a handler of the events just sent may have unloaded the level; no pan
  // begins then.
  if (!canGetInput) return;
  dragActive = true;
  PanBeganEvent::Create(finger)->Send();
}

void InputSystem::PointerClick(const eng::Finger& finger) {
  if (canGetInput && !finger.isOverGui) PointerTapEvent::Create(finger)->Send();
}

void InputSystem::DragExecuting(const eng::Finger& finger) {
  if (canGetInput && dragActive) PanExecutingEvent::Create(finger)->Send();
}

// Unlike a down, an up counts over the interface too, so a drag that started off it still ends
// when released there.
void InputSystem::PointerUp(const eng::Finger& finger) {
  if (!canGetInput) return;
  PointerUpEvent::Create(finger)->Send();
  DragEnd(finger);
}

void InputSystem::DragEnd(const eng::Finger& finger) {
  if (!canGetInput || !dragActive) return;
  PanEndedEvent::Create(finger)->Send();
  dragActive = false;
}

void InputSystem::OnLevelLoaded(const LevelLoadedEvent& /*e*/) {
  isFirstInputGiven = false;
  canGetInput = true;
}

void InputSystem::OnLevelUnloaded(const LevelUnloadedEvent& /*e*/) { canGetInput = false; }

}  // namespace VelkGames::Systems::Input
