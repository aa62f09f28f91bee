#pragma once
// A window as the rest of the game handles it without knowing its class: a screen, a
// pop-up, a tutorial hand or a feedback bubble that appears and disappears.
#include <optional>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace VelkGames::Systems::Windows {

class IWindow {
 public:
  virtual ~IWindow() = default;

  // How the window's canvas is drawn when the window system creates it.
  virtual eng::RenderMode CameraRenderMode() const = 0;
  virtual bool IsInitialized() const = 0;
  // The last appearance finished and no disappearance has finished since.
  virtual bool IsVisible() const = 0;
  virtual bool IsAppearing() const = 0;
  virtual bool IsDisappearing() const = 0;
  virtual eng::CanvasGroup* Group() const = 0;
  virtual eng::Canvas* Canvas() const = 0;
  virtual eng::RectTransform* RootRect() const = 0;
  // The child windows still alive, in hierarchy order.
  virtual std::vector<IWindow*> Windows() const = 0;

  virtual void SetActive(bool isActive) = 0;
  virtual void SetInteractible(bool isInteractible) = 0;
  virtual void Appear(std::optional<float> delay, std::optional<float> duration) = 0;
  virtual void Disappear(std::optional<float> delay, std::optional<float> duration, bool disactivate) = 0;
};

}  // namespace VelkGames::Systems::Windows
