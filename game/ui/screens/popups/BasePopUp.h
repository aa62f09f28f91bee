#pragma once
// A window made on demand inside the static main canvas's safe area: a tap on its
// background closes it, and once closed it destroys itself at the end of that frame. Its
// first child is its content; the graphic on its own object is its background, and the
// first button on it or below it is the background's button.
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/windows/BaseWindow.h"

namespace VelkGames::Systems::PopUp {

class IPopUp : public virtual Windows::IWindow {
 public:
  virtual void OnBackgroundTap() = 0;
};

class BasePopUp : public Windows::BaseWindow, public IPopUp {
 public:
  void OnBackgroundTap() override;
  bool isDestroyPending() const { return destroyCoroutine.IsRunning(); }

 protected:
  void Initialize() override;
  void OnDisappearingComplete() override;

  eng::RectTransform* contentsRectTransform();
  eng::Graphic* backgroundGraphic();
  eng::Button* backgroundButton();

 private:
  eng::Routine DestroyAtEndOfFrame();

  eng::Ref<eng::RectTransform> _contentsRectTransform;
  eng::Ref<eng::Graphic> _backGroundGraphic;
  eng::Ref<eng::Button> _backgroundButton;
  eng::RoutineHandle destroyCoroutine;
};

// Put on an element inside a pop-up's content so a tap on it stays there instead of
// reaching the background behind it.
class PointerSink final : public eng::Component, public eng::IPointerClickHandler {
 public:
  void OnPointerClick(eng::PointerEventData& /*eventData*/) override {}
};

}  // namespace VelkGames::Systems::PopUp
