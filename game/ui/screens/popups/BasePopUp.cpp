/*
 * Closes a pop-up on a background tap and destroys it once it has gone. Initialize ties the
 * background button to OnBackgroundTap, which starts the disappearance; its completion starts a
 * routine that waits for the end of the frame and then destroys the object. The component lookups
 * search on first use and keep what they find.
 */
#include "game/ui/screens/popups/BasePopUp.h"

#include "engine/core/GameObject.h"

namespace VelkGames::Systems::PopUp {

eng::RectTransform* BasePopUp::contentsRectTransform() {
  if (!_contentsRectTransform) {
    // With no children the result is null, and the next call searches again.
    const auto& children = gameObject()->children();
    if (!children.empty()) _contentsRectTransform = children.front()->GetComponent<eng::RectTransform>();
  }
  return _contentsRectTransform.get();
}

eng::Graphic* BasePopUp::backgroundGraphic() {
  if (!_backGroundGraphic) _backGroundGraphic = GetComponent<eng::Graphic>();
  return _backGroundGraphic.get();
}

eng::Button* BasePopUp::backgroundButton() {
  if (!_backgroundButton) _backgroundButton = gameObject()->GetComponentInChildren<eng::Button>(true);
  return _backgroundButton.get();
}

void BasePopUp::Initialize() {
  eng::Ref<BasePopUp> self(this);
  if (eng::Button* button = backgroundButton())
    button->onClick().AddListener([self] {
      if (self) self->OnBackgroundTap();
    });
}

void BasePopUp::OnBackgroundTap() { Disappear(std::nullopt, std::nullopt, false); }

void BasePopUp::OnDisappearingComplete() {
  BaseWindow::OnDisappearingComplete();
  // A repeated completion must not start a second routine; isDestroyPending reads this same
  // handle.
  if (!destroyCoroutine.IsRunning()) destroyCoroutine = StartCoroutine(DestroyAtEndOfFrame());
}

eng::Routine BasePopUp::DestroyAtEndOfFrame() {
  co_await eng::EndOfFrame{};
  // Destroyed by other means meanwhile, the routine ended with it and never gets here.
  if (gameObject() && !gameObject()->isPendingDestroy()) eng::Destroy(gameObject());
}

}  // namespace VelkGames::Systems::PopUp
