#pragma once
// A short message strip ("Ad is not ready!"): it fades in, holds, and fades out in 1.4 s
// while sliding up into place. Show the window first, then ShowPanel; a new message
// restarts both animations with its own text.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/windows/BaseWindow.h"

namespace VelkGames::Systems::Windows::MainUIWindows {

class ToastMessageWindow : public BaseWindow {
 public:
  static constexpr float FADE_TIME = 0.1f;
  static constexpr float HOLD_TIME = 1.2f;
  static constexpr float SLIDE_TIME = 2.0f;
  static constexpr float SLIDE_START_Y = -250;

  // Set by the template.
  eng::Ref<eng::CanvasGroup> textCanvasGroup;
  eng::Ref<eng::RectTransform> textPanelRectTransform;
  eng::Ref<eng::Text> toastText;

  void ShowPanel(const std::string& message);

 protected:
  void OnDisable() override;
};

}  // namespace VelkGames::Systems::Windows::MainUIWindows
