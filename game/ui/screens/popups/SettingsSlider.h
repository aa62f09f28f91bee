#pragma once
// The drawing of one on/off switch: a track and a knob that slides to the right when on and
// to the left when off, each coloured for its state.
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace VelkGames::Settings {

class SettingsSlider final : public eng::Component {
 public:
  static constexpr float ON_X = -40;
  static constexpr float OFF_X = -110;

  eng::Ref<eng::Image> background;
  eng::Ref<eng::Image> mark;
  eng::Ref<eng::RectTransform> markTransform;
  eng::Color activeBackgroundColor;
  eng::Color activeMarkColor;
  eng::Color inactivateBackgroundColor;
  eng::Color inactivateMarkColor;
  eng::Tween tween;

  // Slides the knob over `duration` seconds (at once for 0), from wherever it is, and
  // recolours the switch at once.
  void OnStatusChange(bool isActive, float duration);

 protected:
  void OnDestroy() override { tween.Kill(false); }
};

}  // namespace VelkGames::Settings
