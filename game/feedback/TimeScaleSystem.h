#pragma once
// The game-time scale, and slow motion for a while of real time.
#include "engine/routine/Routine.h"
#include "game/framework/BaseSystem.h"

namespace VelkGames::Systems::TimeScale {

class TimeScaleSystem final : public BaseSystem<TimeScaleSystem> {
 public:
  // Does not cancel a pending restore from SetSlower.
  void SetTimeScale(float timeScale);
  // Game time runs at `slowScale` for `delay` seconds of real time, then at 1 again. A new
  // call replaces a running slow-down, its delay counting from the new call.
  void SetSlower(float slowScale, float delay);

 private:
  eng::Routine RestoreAfter(float delay);

  eng::RoutineHandle slowCoroutine;
};

}  // namespace VelkGames::Systems::TimeScale
