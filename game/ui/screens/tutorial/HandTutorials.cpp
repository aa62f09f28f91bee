/*
 * Runs a hand tutorial from its fade-in through a repeating loop to its return to the object pool.
 * Once the window has appeared, the canvas group fades in and PlayAnimation starts the loop that
 * each moving kind builds in PlayTutorialAnimation. The tap and swipe loops start themselves again
 * on completion, while the figure eight is one endless tween. A touch that counts stops the loop
 * and calls Disappear; the group then fades out and the object is despawned. All loops share the
 * hand's rectangle as tween id, so each begins with KillTweens to keep two from moving one hand.
 */
#include "game/ui/screens/tutorial/HandTutorials.h"

#include <cmath>

#include "engine/animation/TransformTweens.h"
#include "engine/animation/UiTweens.h"
#include "engine/core/GameObject.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/routine/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/feedback/CameraSystem.h"
#include "game/framework/Velk.h"
#include "game/framework/events/EventManager.h"

namespace VelkGames::Systems::Tutorial {

using EventSystem::EventManager;
using Input::Events::PointerDownEvent;
using Levels::Events::LevelLoadedEvent;
using Levels::Events::LevelUnloadedEvent;

void BaseHandTutorial::PlayAnimation(bool isFirst, bool delay) {
  // Drops a start that is still waiting out its delay, so two calls in a row leave one pending
  // start.
  StopAllCoroutines();
  StartCoroutine(PlayCoroutine(isFirst, delay ? delayBetweenLoops : 0));
}

eng::Routine BaseHandTutorial::PlayCoroutine(bool isFirst, float delayTime) {
  co_await eng::Seconds{delayTime};
  PlayTutorialAnimation(isFirst);
}

void BaseHandTutorial::OnSpawn() {
  // Tweens go first: a fade still running would overwrite the alpha that SetDefaults puts at 0.
  KillTweens();
  SetDefaults();
}

void BaseHandTutorial::OnDespawn() {
  KillTweens();
  SetDefaults();
}

void BaseHandTutorial::SetDefaults() {
  dismissedByTouch = true;
  if (canvasGroup) canvasGroup->setAlpha(0);
}

void BaseHandTutorial::KillTweens() {
  if (const void* id = TweenId()) eng::Tweens::Kill(id);
  // A fade of the group is tagged with the hand too; a tutorial without a hand still stops it.
  if (canvasGroup) eng::Tweens::Kill(canvasGroup.get());
}

// The level handlers stay until OnDestroy, while the pointer handler comes and goes with levels,
// appearances and the dismissing touch.
void BaseHandTutorial::Initialize() {
  SetDefaults();
  EventManager::RegisterHandler<LevelLoadedEvent, &BaseHandTutorial::OnLevelLoadedEvent>(this);
  EventManager::RegisterHandler<LevelUnloadedEvent, &BaseHandTutorial::OnLevelUnloadedEvent>(this);
}

void BaseHandTutorial::OnDestroy() {
  BaseWindow::OnDestroy();
  KillTweens();
  // The handlers were registered with this object, so they must go with it or a later event would
  // call into a destroyed tutorial.
  EventManager::UnregisterHandler<PointerDownEvent, &BaseHandTutorial::OnPointerDownEvent>(this);
  EventManager::UnregisterHandler<LevelLoadedEvent, &BaseHandTutorial::OnLevelLoadedEvent>(this);
  EventManager::UnregisterHandler<LevelUnloadedEvent, &BaseHandTutorial::OnLevelUnloadedEvent>(this);
}

void BaseHandTutorial::ListenForTouch() {
  EventManager::RegisterHandler<PointerDownEvent, &BaseHandTutorial::OnPointerDownEvent>(this);
}

void BaseHandTutorial::OnLevelLoadedEvent(const LevelLoadedEvent& /*e*/) { ListenForTouch(); }

void BaseHandTutorial::OnLevelUnloadedEvent(const LevelUnloadedEvent& /*e*/) {
  EventManager::UnregisterHandler<PointerDownEvent, &BaseHandTutorial::OnPointerDownEvent>(this);
}

void BaseHandTutorial::OnPointerDownEvent(const PointerDownEvent& /*e*/) {
  // A touch while the hand is still fading in does not count: the player has not seen it.
  if (!IsVisible() || !dismissedByTouch) return;
  // A delayed start still pending in PlayCoroutine would otherwise begin a new loop during the
  // fade-out.
  StopAllCoroutines();
  KillTweens();
  Disappear(std::nullopt, std::nullopt, false);
  // One touch is enough, so later ones must not call Disappear again; OnPreAppear listens anew at
  // the next showing.
  EventManager::UnregisterHandler<PointerDownEvent, &BaseHandTutorial::OnPointerDownEvent>(this);
}

void BaseHandTutorial::OnPreAppear() { ListenForTouch(); }

void BaseHandTutorial::OnAppearingComplete() {
  // Listeners hear this before the hand has faded in.
  TutorialAppearingCompletedEvent::Create()->Send();
  if (!canvasGroup) return;
  // The loop waits for the end of the fade because it begins with KillTweens, which also stops
  // tweens of the canvas group and would leave it half transparent.
  eng::DOFade(*canvasGroup, 1, FADE_TIME).SetId(TweenId()).OnComplete([this] { PlayAnimation(true, false); });
}

void BaseHandTutorial::OnDisappearingComplete() {
  KillTweens();
  auto putAway = [this] {
    SetDefaults();
    eng::ObjectPool::Despawn(gameObject());
  };
  if (!canvasGroup) return putAway();
  eng::DOFade(*canvasGroup, 0, FADE_TIME).SetId(TweenId()).OnComplete(putAway);
}

// The tap loop: fade the hand in, press, let go while the ring spreads, fade out; later
// loops first rest for delayBetweenLoops (a move of the root to where it already rests).
void TapHandTutorial::PlayTutorialAnimation(bool isFirst) {
  KillTweens();
  eng::RectTransform* hand = handRectTransform.get();
  if (!hand) return;
  if (tapRectTransform) tapRectTransform->transform()->setLocalScale(eng::Vector3(0));

  // With a hand image and the default times, the first round takes 0.15 + 1 + 1 + 0.25 = 2.4
  // seconds and later ones, with their 0.5 rest, 2.9.
  eng::Sequence loop = eng::Tweens::Sequence();
  loop.SetId(TweenId());
  if (!isFirst && rectTransform) loop.Append(eng::DOAnchorPos(*rectTransform, {0, 0}, delayBetweenLoops));
  if (handImage) loop.Append(eng::DOFade(*handImage, 1, 0.15f));
  loop.Append(eng::DOScale(*hand->transform(), PRESSED_SCALE, duration).SetEase(ease).OnComplete([this] {
    if (tapImage) eng::DOFade(*tapImage, 1, 0.15f);
  }));
  loop.Append(eng::DOScale(*hand->transform(), 1.0f, duration).SetEase(ease));
  // Joined to the release above, so both start together: at the default duration the ring spreads
  // for 0.8 of that second, then fades over 0.25.
  if (tapRectTransform)
    loop.Join(eng::DOScale(*tapRectTransform->transform(), 1.0f, 0.8f * duration).SetEase(ease).OnComplete([this] {
      if (tapImage) eng::DOFade(*tapImage, 0, 0.25f);
    }));
  if (handImage) loop.Append(eng::DOFade(*handImage, 0, 0.25f));
  loop.OnComplete([this] { PlayTutorialAnimation(false); });
}

void TapHandTutorial::SetDefaults() {
  BaseHandTutorial::SetDefaults();
  if (tapRectTransform) tapRectTransform->transform()->setLocalScale(eng::Vector3(0));
}

void TapHandTutorial::PointAtScreen(const eng::Vector2& screenPoint) {
  auto* cameras = Velk::GetSystem<Cameras::CameraSystem>();
  eng::Camera* ui = cameras ? cameras->UICamera() : nullptr;
  // Without an interface camera the hand keeps its previous place.
  if (!ui) return;
  PlaceAtUiWorldPoint(ui->ScreenToWorldPoint(eng::Vector3(screenPoint.x, screenPoint.y, 0)));
}

void TapHandTutorial::PointAtWorld(const eng::Vector3& boardPoint) {
  auto* cameras = Velk::GetSystem<Cameras::CameraSystem>();
  if (!cameras) return;
  PlaceAtUiWorldPoint(cameras->FromMainWorldPointToUIWorldPoint(boardPoint));
}

// A missing point rectangle gives the origin, which a caller cannot tell from a hand that really
// points there.
eng::Vector3 TapHandTutorial::PointedAt() const {
  return pointRectTransform ? pointRectTransform->transform()->position() : eng::Vector3(0);
}

void TapHandTutorial::PlaceAtUiWorldPoint(const eng::Vector3& uiPoint) {
  eng::RectTransform* point = pointRectTransform.get();
  if (!point) return;
  point->transform()->setPosition(uiPoint);
  // The converted point can lie off the canvas plane; clearing the anchored z brings the hand back
  // onto it and leaves x and y alone.
  eng::Vector3 anchored = point->anchoredPosition3D();
  anchored.z = 0;
  point->setAnchoredPosition3D(anchored);
}

// The swipe loop: fade in, press, slide right, let go, fade out, and again at once.
void SwipeHandTutorial::PlayTutorialAnimation(bool /*isFirst*/) {
  KillTweens();
  eng::RectTransform* hand = handRectTransform.get();
  if (!hand) return;
  // Each round starts over from the left end; with the defaults the slide covers 360 units, from
  // -160 to 200.
  hand->setAnchoredPosition(leftTo);
  eng::Transform* handPicture = handImage ? handImage->transform() : hand->transform();

  eng::Sequence loop = eng::Tweens::Sequence();
  loop.SetId(TweenId());
  if (handImage) loop.Append(eng::DOFade(*handImage, 1, 0.15f));
  loop.AppendInterval(0.2f);
  // This dip and return take half a second and are over before the slide starts; the same pair
  // marks the right end.
  loop.Append(eng::DOScale(*handPicture, PRESSED_SCALE, PRESS_TIME));
  loop.Append(eng::DOScale(*handPicture, 1.0f, PRESS_TIME));
  loop.Append(eng::DOAnchorPos(*hand, rightTo, duration).SetEase(ease));
  loop.Append(eng::DOScale(*handPicture, PRESSED_SCALE, PRESS_TIME));
  loop.Append(eng::DOScale(*handPicture, 1.0f, PRESS_TIME));
  if (handImage) loop.Append(eng::DOFade(*handImage, 0, 0.15f));
  loop.OnComplete([this] { PlayTutorialAnimation(false); });
}

void EightSlideHandTutorial::PlayTutorialAnimation(bool /*isFirst*/) {
  KillTweens();
  eng::RectTransform* hand = handRectTransform.get();
  if (!hand) return;
  // This loop has no fades of its own, so showing and hiding are left to the canvas group.
  if (handImage) handImage->setAlpha(1);
  const float roundTime = duration > 0 ? duration : 1;
  // Phases 1 and 0 are the same point, the centre, so rounds join without a jump. The linear ease
  // keeps the phase steady across that join; the inherited ease is not used.
  eng::Tweens::Float(0, 1, roundTime, [this](float phase) {
    if (handRectTransform) handRectTransform->setAnchoredPosition(PointOnEight(phase));
  })
      .SetEase(eng::Ease::Linear)
      .SetLoops(-1)
      .SetId(TweenId());
}

// Gerono's lemniscate: x = sin t, y = sin t cos t, which crosses itself at the centre.
eng::Vector2 EightSlideHandTutorial::PointOnEight(float phase) const {
  const float t = phase * 2 * eng::Mathf::PI;
  // The product of sine and cosine peaks at one half, hence the factor 2. With the default extent,
  // phase 0.125 gives about (156, 110) and phase 0.25 gives (220, 0).
  return {extent.x * std::sin(t), 2 * extent.y * std::sin(t) * std::cos(t)};
}

void EightSlideHandTutorial::SetDefaults() {
  BaseHandTutorial::SetDefaults();
  if (handRectTransform) handRectTransform->setAnchoredPosition(PointOnEight(0));
}

}  // namespace VelkGames::Systems::Tutorial
