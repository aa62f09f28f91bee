#pragma once
// Hand tutorials: small looping animations of a pointing hand (a tap, a swipe, a
// figure-eight slide) or a still info panel that show a new player what to do. Each is a
// window taken from the object pool into the static main canvas's safe area; it fades in,
// loops until the player's first touch on the board, then fades out and goes back to the
// pool. The touch is not taken from the board: it also lifts a screw or starts the level.
//
// Every sequence and fade a tutorial runs carries the hand's rectangle as its id, so
// killing by the hand stops them all (the tap ring's short fades are left to finish).
#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "engine/pool/Poolable.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/levels/LevelEvents.h"
#include "game/framework/events/Event.h"
#include "game/input/InputEvents.h"
#include "game/ui/windows/BaseWindow.h"

namespace VelkGames::Systems::Tutorial {

// Marks a window as a hand tutorial.
class IHandTutorial : public virtual Windows::IWindow {};

// Sent each time a hand tutorial has finished appearing.
class TutorialAppearingCompletedEvent : public EventSystem::Event<TutorialAppearingCompletedEvent> {
 public:
  static std::shared_ptr<TutorialAppearingCompletedEvent> Create() {
    return std::make_shared<TutorialAppearingCompletedEvent>();
  }
};

class BaseHandTutorial : public Windows::BaseWindow, public IHandTutorial, public eng::IPoolable {
 public:
  static constexpr float FADE_TIME = 0.15f;

  // Set by the template.
  eng::Ref<eng::Image> handImage;
  eng::Ref<eng::RectTransform> handRectTransform;
  eng::Ref<eng::RectTransform> textRectTransform;
  eng::Ref<eng::Text> text;
  // Length of the main movement of one loop, the pause before a repeated loop where a
  // kind of tutorial has one, and the ease of the main movement.
  float duration = 1;
  float delayBetweenLoops = 0.5f;
  eng::Ease ease = eng::Ease::InOutSine;

  // A hand that guides the player through several taps stays through them; set after each
  // spawn (a spawn puts it back to true).
  bool dismissedByTouch = true;

  float Duration() const { return duration; }
  float DelayBetweenLoops() const { return delayBetweenLoops; }
  eng::Ease Ease() const { return ease; }

  // Stops the tutorial's routines and starts its loop, after `delayBetweenLoops` when `delay`.
  virtual void PlayAnimation(bool isFirst, bool delay);
  virtual void PlayTutorialAnimation(bool isFirst) = 0;

  void OnSpawn() override;
  void OnDespawn() override;

 protected:
  // The tutorial transparent; each kind adds its own resting pose.
  virtual void SetDefaults();

  void Initialize() override;
  void OnDestroy() override;
  void OnPreAppear() override;
  void OnAppearingComplete() override;
  void OnDisappearingComplete() override;

  // The id every sequence and fade of this tutorial carries.
  const void* TweenId() const { return handRectTransform.get(); }
  void KillTweens();

 private:
  eng::Routine PlayCoroutine(bool isFirst, float delayTime);
  void ListenForTouch();
  void OnPointerDownEvent(const Input::Events::PointerDownEvent& e);
  void OnLevelLoadedEvent(const Levels::Events::LevelLoadedEvent& e);
  void OnLevelUnloadedEvent(const Levels::Events::LevelUnloadedEvent& e);
};

// A hand that presses and lets go where it points, with a ring spreading from the press.
// Point it with PointAtScreen or PointAtWorld; it keeps pointing there until pointed again.
class TapHandTutorial : public BaseHandTutorial {
 public:
  static constexpr float PRESSED_SCALE = 0.8f;

  // Set by the template: the tap ring, and the rectangle that holds the hand and the ring
  // and is moved to where the hand points.
  eng::Ref<eng::RectTransform> tapRectTransform;
  eng::Ref<eng::Image> tapImage;
  eng::Ref<eng::RectTransform> pointRectTransform;

  void PlayTutorialAnimation(bool isFirst) override;

  // A point of the screen in pixels (origin at the lower left).
  void PointAtScreen(const eng::Vector2& screenPoint);
  // A point of the board (the 3D scene the main camera draws).
  void PointAtWorld(const eng::Vector3& boardPoint);
  // Where the hand points, in the user interface's world.
  eng::Vector3 PointedAt() const;

 protected:
  void SetDefaults() override;

 private:
  void PlaceAtUiWorldPoint(const eng::Vector3& uiPoint);
};

// A hand that presses, slides from left to right and lets go, over and over.
class SwipeHandTutorial : public BaseHandTutorial {
 public:
  static constexpr float PRESSED_SCALE = 0.75f;
  static constexpr float PRESS_TIME = 0.25f;
  eng::Vector2 rightTo{200, 0};
  eng::Vector2 leftTo{-160, 0};

  void PlayTutorialAnimation(bool isFirst) override;
};

// A hand that slides round a figure eight. There is no animation player here: the loop is
// the lemniscate traced by a looping tween, one round every `duration` seconds.
class EightSlideHandTutorial : public BaseHandTutorial {
 public:
  // Half the width and half the height of the eight, in canvas units.
  eng::Vector2 extent{220, 110};

  void PlayTutorialAnimation(bool isFirst) override;
  // The hand's place `phase` of the way round (0..1), relative to the eight's centre.
  eng::Vector2 PointOnEight(float phase) const;

 protected:
  void SetDefaults() override;
};

// A still panel (its caption says what to do): it only fades in and waits for a touch.
class InfoTutorial : public BaseHandTutorial {
 public:
  void PlayTutorialAnimation(bool /*isFirst*/) override {}
};

}  // namespace VelkGames::Systems::Tutorial
