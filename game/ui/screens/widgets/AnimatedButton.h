#pragma once
// A button that shrinks a little while a finger holds it and springs back when it lifts.
// It hears pointer-down and pointer-up on its own element.
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace VelkGames::UI::Buttons {

class AnimatedButton : public eng::Component, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
 public:
  float onPressScaleMultiplier = 0.95f;
  // Seconds.
  float scaleAnimTime = 0.1f;

  const eng::Vector3& InitScale() const { return initScale; }
  const eng::Vector3& PressedScale() const { return pressedScale; }

  void OnFingerDown();
  void OnFingerUp();

  void OnPointerDown(eng::PointerEventData& eventData) override;
  void OnPointerUp(eng::PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ScaleTo(const eng::Vector3& scale);

  eng::Vector3 initScale{1};
  eng::Vector3 pressedScale{1};
};

}  // namespace VelkGames::UI::Buttons
