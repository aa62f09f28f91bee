#pragma once
// Show and hide shortcuts that do nothing when there is no window.
#include <optional>

#include "game/ui/windows/IWindow.h"

namespace VelkGames::Systems::Windows {

class IWindowExtentions {
 public:
  IWindowExtentions() = delete;

  static void Show(IWindow* window, std::optional<float> delay = std::nullopt,
                   std::optional<float> duration = std::nullopt) {
    if (window) window->Appear(delay, duration);
  }
  static void Hide(IWindow* window, std::optional<float> delay = std::nullopt,
                   std::optional<float> duration = std::nullopt) {
    if (window) window->Disappear(delay, duration, false);
  }
};

}  // namespace VelkGames::Systems::Windows
