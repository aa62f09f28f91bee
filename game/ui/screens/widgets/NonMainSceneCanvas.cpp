/*
 * Switches the canvas on its own object to render through the UI camera as it wakes; with no
 * canvas there, it logs a warning and changes nothing.
 */
#include "game/ui/screens/widgets/NonMainSceneCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/feedback/CameraSystem.h"
#include "game/framework/Velk.h"

namespace VelkGames::UI::NonMainScene {

// Looked up on first use and kept, so callers need not wait for Awake.
eng::Canvas* NonMainSceneCanvas::Canvas() {
  if (!_canvas) _canvas = GetComponent<eng::Canvas>();
  return _canvas.get();
}

void NonMainSceneCanvas::Awake() {
  eng::Canvas* canvas = Canvas();
  if (!canvas) {
    eng::Log::Warning("NonMainSceneCanvas on {0} has no canvas to set up.", gameObject()->name());
    return;
  }
  canvas->setRenderMode(eng::RenderMode::ScreenSpaceCamera);
  canvas->setWorldCamera(Systems::Velk::GetSystem<Systems::Cameras::CameraSystem>()->UICamera());
  canvas->setPlaneDistance(PLANE_DISTANCE);
}

}  // namespace VelkGames::UI::NonMainScene
