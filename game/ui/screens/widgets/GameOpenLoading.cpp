#include "game/ui/screens/widgets/GameOpenLoading.h"

#include <cmath>
#include <string>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "game/framework/events/EventManager.h"

namespace VelkGames::UI::GameOpenLoadings {

using Systems::EventSystem::EventManager;
using Systems::Scenes::Events::GameSceneLoadedEvent;

void GameOpenLoading::OnEnable() {
  ChangeValue(0);
  climbing = StartCoroutine(Climb());
  EventManager::RegisterHandler<SetGameOpenLoadingPercentageEvent,
      &GameOpenLoading::OnSetGameOpenLoadingPercentageEvent>(this);
  EventManager::RegisterHandler<GameSceneLoadedEvent, &GameOpenLoading::OnGameSceneLoadedEvent>(this);
}

void GameOpenLoading::OnDisable() {
  EventManager::UnregisterHandler<SetGameOpenLoadingPercentageEvent,
      &GameOpenLoading::OnSetGameOpenLoadingPercentageEvent>(this);
  EventManager::UnregisterHandler<GameSceneLoadedEvent, &GameOpenLoading::OnGameSceneLoadedEvent>(this);
}

void GameOpenLoading::ChangeValue(float value) {
  if (slider) slider->setValue(value);
  // The default rounding mode takes halves to the even neighbour: 12.5 shows 12, 37.5 shows 38.
  currentPercentage = static_cast<int>(std::nearbyint(value * 100.0f));
  if (percentageText) percentageText->setText(std::to_string(currentPercentage) + "%");
}

eng::Routine GameOpenLoading::Climb() {
  float t = 0;
  // Steps are kept on a fixed beat of real time, so waits that end a frame late do not add
  // up and slow the bar down.
  double nextStep = eng::Time::realtimeSinceStartup();
  while (true) {
    if (currentPercentage < currentPercentageLimit) {
      ChangeValue(t / CLIMB_DURATION);
      t += CLIMB_STEP;
    }
    nextStep += CLIMB_STEP;
    co_await eng::Until{[&nextStep] { return eng::Time::realtimeSinceStartup() >= nextStep - STEP_TOLERANCE; }};
  }
}

void GameOpenLoading::OnSetGameOpenLoadingPercentageEvent(const SetGameOpenLoadingPercentageEvent& e) {
  currentPercentageLimit = e.Percentage();
}

void GameOpenLoading::OnGameSceneLoadedEvent(const GameSceneLoadedEvent& /*e*/) {
  StopCoroutine(climbing);
  ChangeValue(1);
  StartCoroutine(FinishAndRemove());
}

eng::Routine GameOpenLoading::FinishAndRemove() {
  co_await eng::Seconds{REMOVE_DELAY};
  eng::Destroy(gameObject());
}

}  // namespace VelkGames::UI::GameOpenLoadings
