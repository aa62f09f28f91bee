#pragma once
// The full-screen window that covers level and scene loads. It is fully opaque from its
// first initialization (the game opens behind it), fades in over 0.3 s before a load and
// out over 0.3 s after it, and keeps catching touches while it fades out.
#include "engine/routine/Routine.h"
#include "game/ui/windows/BaseWindow.h"

namespace VelkGames::Systems::Scenes {

class LoadingWindow : public Windows::BaseWindow {
 public:
  static constexpr float FADE_DURATION = 0.3f;

  void SetCanvasGroupAlpha(float alpha);

 protected:
  void Initialize() override;
  void OnPreAppear() override;
  eng::Routine AppearProgress() override;
  void OnPreDisappear() override;
  eng::Routine DisappearProgress() override;

 private:
  eng::Routine FadeTo(float alpha);
};

}  // namespace VelkGames::Systems::Scenes
