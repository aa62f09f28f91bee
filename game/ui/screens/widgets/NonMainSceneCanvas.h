#pragma once
// Puts the canvas of a scene other than the main one in front of the interface camera, the
// way the window system sets up the windows it creates.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace VelkGames::UI::NonMainScene {

class NonMainSceneCanvas : public eng::Component {
 public:
  static constexpr float PLANE_DISTANCE = 100;

  eng::Canvas* Canvas();

 protected:
  void Awake() override;

 private:
  eng::Ref<eng::Canvas> _canvas;
};

}  // namespace VelkGames::UI::NonMainScene
