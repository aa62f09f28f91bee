/*
 * Turns a won level followed by a level load into one request for an interstitial. The win handler
 * only sets a flag; the load handler consumes it, checks the remote values and starts a coroutine
 * that sends the request a frame later.
 */
#include "game/publishing/placements/InterstitialPlacement.h"

#include "engine/routine/Awaitables.h"
#include "game/flow/levels/LevelSystem.h"
#include "game/framework/Velk.h"
#include "game/framework/events/EventManager.h"
#include "game/publishing/AdEvents.h"
#include "game/publishing/FrameworkSystem.h"
#include "game/publishing/RemoteConfigurationSystem.h"

namespace VelkGames::Systems::Framework {

namespace {
using EventSystem::EventManager;
using GameStates::Events::GameWonEvent;
using Levels::Events::LevelLoadedEvent;
using RemoteConfiguration::RemoteConfigurationSystem;
using RemoteConfiguration::RemoteValues;

// Falls back to default-constructed values when no remote configuration system is registered.
RemoteValues CurrentValues() {
  auto* remote = Velk::FindRegistered<RemoteConfigurationSystem>();
  return remote ? remote->Values() : RemoteValues{};
}
}  // namespace

void InterstitialPlacement::OnEnable() {
  EventManager::RegisterHandler<GameWonEvent, &InterstitialPlacement::OnGameWon>(this);
  EventManager::RegisterHandler<LevelLoadedEvent, &InterstitialPlacement::OnLevelLoaded>(this);
}

void InterstitialPlacement::OnDisable() {
  EventManager::UnregisterHandler<GameWonEvent, &InterstitialPlacement::OnGameWon>(this);
  EventManager::UnregisterHandler<LevelLoadedEvent, &InterstitialPlacement::OnLevelLoaded>(this);
}

void InterstitialPlacement::Start() {
  // The frequency is copied once here, whereas the load handler reads the remote values afresh on
  // each load that follows a win.
  if (auto* bridge = Velk::FindRegistered<FrameworkSystem>())
    bridge->interstitialFrequency = CurrentValues().InterstitialFrequency;
}

void InterstitialPlacement::OnGameWon(const GameWonEvent& /*e*/) { wonSinceLastLoad = true; }

void InterstitialPlacement::OnLevelLoaded(const LevelLoadedEvent& /*e*/) {
  if (!wonSinceLastLoad) return;
  // Cleared before the checks below, so a refused win is not saved up. With a first level of 5 and
  // a highest level of 3, this load asks for nothing, and the next one needs a new win.
  wonSinceLastLoad = false;
  const RemoteValues values = CurrentValues();
  if (!values.InterstitialsEnabled) return;
  auto* levels = Velk::FindRegistered<Levels::LevelSystem>();
  if (!levels || levels->HighestLevelNumber() < values.InterstitialFirstLevel) return;
  StartCoroutine(AskNextFrame());
}

eng::Routine InterstitialPlacement::AskNextFrame() {
  co_await eng::NextFrame{};
  ++requests;
  ShowInterstitialAdEvent::Create()->Send();
}

}  // namespace VelkGames::Systems::Framework
