#pragma once
// The start-up loading screen. Its bar climbs by itself, 5 points every 0.2 s of real time,
// up to a limit that the services raise as they start (20% until told otherwise); when the
// game scene has loaded it jumps to 100%, and 0.4 s later the screen removes itself.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/scenes/SceneEvents.h"
#include "game/ui/screens/widgets/SetGameOpenLoadingPercentageEvent.h"

namespace VelkGames::UI::GameOpenLoadings {

class GameOpenLoading : public eng::Component {
 public:
  static constexpr float CLIMB_DURATION = 4.0f;     // seconds from 0% to 100% at the climbing pace
  static constexpr float CLIMB_STEP = 0.2f;         // seconds of real time between steps
  static constexpr float REMOVE_DELAY = 0.4f;       // seconds of game time at 100% before leaving
  static constexpr double STEP_TOLERANCE = 1e-6;    // seconds a step may come early by rounding

  eng::Ref<eng::Slider> slider;
  eng::Ref<eng::Text> percentageText;
  int currentPercentageLimit = 20;
  int currentPercentage = 0;

  // Sets the bar (0 to 1) and shows it as a whole percentage, halves rounded to even.
  void ChangeValue(float value);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Routine Climb();
  eng::Routine FinishAndRemove();
  void OnSetGameOpenLoadingPercentageEvent(const SetGameOpenLoadingPercentageEvent& e);
  void OnGameSceneLoadedEvent(const Systems::Scenes::Events::GameSceneLoadedEvent& e);

  eng::RoutineHandle climbing;
};

}  // namespace VelkGames::UI::GameOpenLoadings
