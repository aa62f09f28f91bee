/*
 * Prepares the failed screen in a hidden state, picks the message that matches how the level
 * ended, and builds the animation that finally makes the retry button usable. BaseWindow drives
 * the order: OnEnable clears the opacity, OnPreAppear sets the starting scales and locks the
 * button, and AppearProgress runs after a frame's wait. A part the template leaves out is null, so
 * it is tested before a call goes through it.
 */
#include "game/ui/screens/windows/GameFailedWindow.h"

#include "engine/tween/Tweens.h"
#include "game/flow/GameEndData.h"
#include "game/flow/levels/LevelSystem.h"
#include "game/flow/states/GameStateSystem.h"
#include "game/framework/Velk.h"
#include "game/ui/screens/windows/AppearSteps.h"
#include "game/ui/screens/windows/MainWindowEvents.h"

namespace VelkGames::Systems::Windows::MainUIWindows {

using MatchGame::Commons::GameEndType;

eng::Transform* GameFailedWindow::RetryButtonTransform() const {
  return _RetryButtonImage ? _RetryButtonImage->transform() : nullptr;
}

void GameFailedWindow::Initialize() {
  if (!_RetryButtonImage) return;
  eng::Ref<GameFailedWindow> self(this);
  // The listener holds a weak reference and tests it, so a click that arrives after the window is
  // destroyed does nothing.
  _RetryButtonImage->onClick().AddListener([self] {
    if (self) self->_RetryButton();
  });
}

void GameFailedWindow::OnEnable() {
  BaseWindow::OnEnable();
  if (_bgImage) _bgImage->setAlpha(0);
  if (_safeAreaCanvasGroup) _safeAreaCanvasGroup->setAlpha(0);
}

void GameFailedWindow::OnPreAppear() {
  ShowFailureReason();
  GameFailedWindowPreAppearEvent::Create()->Send();
  if (_infoImageParent) _infoImageParent->transform().setLocalScale(eng::Vector3(0));
  if (eng::Transform* retry = RetryButtonTransform()) retry->setLocalScale(eng::Vector3(0));
  SetRetryButtonInteractable(false);
}

void GameFailedWindow::ShowFailureReason() {
  // Reading the last ending must not start a state machine of its own where none runs.
  auto* states = Velk::FindRegistered<GameStates::GameStateSystem>();
  const MatchGame::Commons::GameEndData* ending = states ? states->GameEndData() : nullptr;
  if (!ending) return;
  const auto show = [](const eng::Ref<eng::GameObject>& message, bool active) {
    if (message) message->SetActive(active);
  };
  // Each failure case sets both messages because the window can be shown again: when
  // FailedOutOfTime follows FailedOutOfSpace, outOfSpace is still on from the last time and has to
  // be switched off.
  switch (ending->GameEndType) {
    case GameEndType::FailedOutOfTime:
      show(outOfSpace, false);
      show(outOfTime, true);
      break;
    case GameEndType::FailedOutOfSpace:
      show(outOfSpace, true);
      show(outOfTime, false);
      break;
    default:
      break;  // not a failure: the messages stay as they were
  }
}

eng::Routine GameFailedWindow::AppearProgress() {
  eng::Ref<GameFailedWindow> self(this);
  eng::Sequence sequence = eng::Tweens::Sequence();
  sequence.SetId(transform());
  AppearSteps::FadeInBackground(sequence, _bgImage.get());
  AppearSteps::ShowContent(sequence, _safeAreaCanvasGroup.get());
  AppearSteps::PopIn(sequence, _infoImageParent.get());
  AppearSteps::PopIn(sequence, _RetryButtonImage ? _RetryButtonImage->gameObject() : nullptr, [self] {
    if (self) self->SetRetryButtonInteractable(true);
  });
  // The tweens are not awaited. This routine ends after one frame, so the base can report the
  // window visible and lower the blocker while the retry button is still waiting for its pop-in
  // callback.
  co_await eng::NextFrame{};
}

void GameFailedWindow::_RetryButton() {
  // Locked before the load is requested, so a second tap cannot request another one.
  SetRetryButtonInteractable(false);
  SetActiveBlocker(true);
  Velk::GetSystem<Levels::LevelSystem>()->ConfigureAndLoadLevel();
}

void GameFailedWindow::SetRetryButtonInteractable(bool interactable) {
  if (_RetryButtonImage) _RetryButtonImage->setInteractable(interactable);
}

}  // namespace VelkGames::Systems::Windows::MainUIWindows
