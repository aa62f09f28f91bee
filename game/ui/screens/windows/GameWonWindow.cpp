/*
 * Runs the won screen around an event sent just before it appears. OnPreAppear first puts the
 * screen into its hidden state, then sends the event, during which listeners can call ShowReward
 * and ShowOffer. AppearProgress runs at least a frame later and reads what they left, adding the
 * offer to the animation only if it is shown. The next button is locked in OnPreAppear, unlocked
 * by its own pop-in callback, and locked again by its click.
 */
#include "game/ui/screens/windows/GameWonWindow.h"

#include "engine/tween/Tweens.h"
#include "game/flow/levels/LevelSystem.h"
#include "game/framework/Velk.h"
#include "game/ui/screens/windows/AppearSteps.h"
#include "game/ui/screens/windows/MainWindowEvents.h"

namespace VelkGames::Systems::Windows::MainUIWindows {

eng::Transform* GameWonWindow::NextButtonTransform() const {
  return _NextButtonImage ? _NextButtonImage->transform() : nullptr;
}

void GameWonWindow::Initialize() {
  eng::Ref<GameWonWindow> self(this);
  if (_offerButton)
    _offerButton->onClick().AddListener([self] {
      // HideOffer leaves offerClick empty, and calling an empty std::function throws, so it is
      // tested before the call.
      if (!self || !self->offerClick) return;
      auto click = self->offerClick;  // the click may offer again and replace it
      click();
    });
  // This early return comes after the offer's listener is added, so a template without a next
  // button still gets a working offer.
  if (!_NextButtonImage) return;
  _NextButtonImage->onClick().AddListener([self] {
    if (self) self->_NextButton();
  });
}

void GameWonWindow::OnEnable() {
  BaseWindow::OnEnable();
  if (_bgImage) _bgImage->setAlpha(0);
  if (_safeAreaCanvasGroup) _safeAreaCanvasGroup->setAlpha(0);
  if (_confettiParent) _confettiParent->SetActive(false);
}

void GameWonWindow::OnPreAppear() {
  // Hidden first: only a reward paid for this win shows.
  if (_rewardLine) _rewardLine->SetActive(false);
  // Has to come before the event is sent, or it would wipe out an offer made by a listener in
  // answer to it.
  HideOffer();
  GameWonWindowPreAppearEvent::Create()->Send();
  if (_youWonImage) _youWonImage->transform().setLocalScale(eng::Vector3(0));
  if (eng::Transform* next = NextButtonTransform()) next->setLocalScale(eng::Vector3(0));
  SetNextButtonInteractable(false);
}

eng::Routine GameWonWindow::AppearProgress() {
  eng::Ref<GameWonWindow> self(this);
  eng::Sequence sequence = eng::Tweens::Sequence();
  sequence.SetId(transform());
  AppearSteps::FadeInBackground(sequence, _bgImage.get(), [self] {
    if (self && self->_confettiParent) self->_confettiParent->SetActive(true);
  });
  AppearSteps::ShowContent(sequence, _safeAreaCanvasGroup.get());
  AppearSteps::PopIn(sequence, _youWonImage.get());
  AppearSteps::PopIn(sequence, _NextButtonImage ? _NextButtonImage->gameObject() : nullptr, [self] {
    if (self) self->SetNextButtonInteractable(true);
  });
  // An offer made for this appearance comes in after the next button, never before it.
  if (IsOfferShown()) {
    // The scale is set here rather than in OnPreAppear, because whether there is an offer is known
    // only after the event. An offer made after this check gets no pop-in; ShowOffer just
    // activates the button.
    _offerButton->transform()->setLocalScale(eng::Vector3(0));
    AppearSteps::PopIn(sequence, _offerButton->gameObject());
  }
  // The sequence plays on after the appearance has ended.
  co_await eng::NextFrame{};
}

void GameWonWindow::ShowReward(std::string text) {
  if (_rewardText) _rewardText->setText(std::move(text));
  if (_rewardLine) _rewardLine->SetActive(true);
}

bool GameWonWindow::IsRewardShown() const { return _rewardLine && _rewardLine->activeSelf(); }

void GameWonWindow::ShowOffer(std::string label, std::function<void()> onClick) {
  // With no button to click, the callback is dropped rather than stored.
  if (!_offerButton) return;
  offerClick = std::move(onClick);
  if (_offerText) _offerText->setText(std::move(label));
  _offerButton->gameObject()->SetActive(true);
  SetOfferInteractable(true);
}

void GameWonWindow::HideOffer() {
  // Dropping the callback also releases whatever it captured, so nothing from an earlier win is
  // kept alive.
  offerClick = nullptr;
  if (_offerButton) _offerButton->gameObject()->SetActive(false);
}

void GameWonWindow::SetOfferInteractable(bool interactable) {
  if (_offerButton) _offerButton->setInteractable(interactable);
}

// Reads the button's own active flag, so the answer does not depend on whether the window around
// it is active.
bool GameWonWindow::IsOfferShown() const { return _offerButton && _offerButton->gameObject()->activeSelf(); }

void GameWonWindow::_NextButton() {
  // Locked first, then the whole group keeps catching touches, so taps made during the load do not
  // reach what lies behind the window.
  SetNextButtonInteractable(false);
  SetBlocksRaycasts(true);
  Velk::GetSystem<Levels::LevelSystem>()->ConfigureAndLoadLevel();
}

void GameWonWindow::SetNextButtonInteractable(bool interactable) {
  if (_NextButtonImage) _NextButtonImage->setInteractable(interactable);
}

}  // namespace VelkGames::Systems::Windows::MainUIWindows
