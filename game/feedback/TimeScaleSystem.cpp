/*
 * Sets the game-time scale, and for slow motion starts a coroutine that waits before putting the
 * scale back to 1.
 */
#include "game/feedback/TimeScaleSystem.h"

#include "engine/base/Time.h"

namespace VelkGames::Systems::TimeScale {

void TimeScaleSystem::SetTimeScale(float timeScale) { eng::Time::setTimeScale(timeScale); }

void TimeScaleSystem::SetSlower(float slowScale, float delay) {
  // Otherwise the earlier call's restore would still fire and end the new slow-down early.
  StopCoroutine(slowCoroutine);
  SetTimeScale(slowScale);
  slowCoroutine = StartCoroutine(RestoreAfter(delay));
}

eng::Routine TimeScaleSystem::RestoreAfter(float delay) {
  co_await eng::RealSeconds{delay};
  SetTimeScale(1);
}

}  // namespace VelkGames::Systems::TimeScale
