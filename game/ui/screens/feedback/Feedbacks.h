#pragma once
// Feedback bubbles: a word or an emoji that pops up at a point of the screen, wobbles, and
// drifts away while fading (or turns back and shrinks away), then goes back to the object
// pool by itself. One appearance is the bubble's whole life; it is never hidden.
//
//   feedbacks->Create<TextFeedback>()->SetText("Full!").SetAppearPosition(holeWorldPoint).Show();
//
// Spawning resets only the opacity, the size and (for text) the words, colour and spacing;
// duration, scale, angle, swings, drift and the fade choice stay as the last user set them.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "engine/pool/Poolable.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/windows/BaseWindow.h"

namespace VelkGames::Systems::Feedback {

class IFeedback : public virtual Windows::IWindow {
 public:
  virtual float Duration() const = 0;
  virtual void Duration(float value) = 0;
  virtual float Scale() const = 0;
  virtual void Scale(float value) = 0;
  virtual float RotationAngle() const = 0;
  virtual void RotationAngle(float value) = 0;
  virtual int RotationRepeat() const = 0;
  virtual void RotationRepeat(int value) = 0;
  virtual eng::Vector3 AppearPosition() const = 0;
  virtual void AppearPosition(const eng::Vector3& value) = 0;
  virtual eng::Vector2 DisappearAncOffset() const = 0;
  virtual void DisappearAncOffset(const eng::Vector2& value) = 0;
  virtual bool HasFadeOffDisappear() const = 0;
  virtual void HasFadeOffDisappear(bool value) = 0;
};

class BaseFeedback : public Windows::BaseWindow, public IFeedback, public eng::IPoolable {
 public:
  static constexpr float GROW_TIME = 0.25f;
  static constexpr float TURN_DELAY = 0.1f;
  static constexpr float DRIFT_EXTRA_TIME = 0.5f;

  // Set by the template: the bubble that grows, wobbles and shrinks. Every tween of the
  // feedback carries it as its id.
  eng::Ref<eng::RectTransform> content;

  float duration = 0.25f;
  float scale = 1;
  float rotationAngle = 30;  // degrees; its sign is drawn anew at every appearance
  int rotationRepeat = 5;
  eng::Vector3 appearPosition{0};  // in the interface's world
  eng::Vector2 appearAncPosition{0};
  eng::Vector2 disappearAncOffset{0, 50};
  bool hasFadeOffDisappear = true;

  eng::Vector2 disappearAncPosition() const { return appearAncPosition + disappearAncOffset; }

  float Duration() const override { return duration; }
  void Duration(float value) override { duration = value; }
  float Scale() const override { return scale; }
  void Scale(float value) override { scale = value; }
  float RotationAngle() const override { return rotationAngle; }
  void RotationAngle(float value) override { rotationAngle = value; }
  int RotationRepeat() const override { return rotationRepeat; }
  void RotationRepeat(int value) override { rotationRepeat = value; }
  eng::Vector3 AppearPosition() const override { return appearPosition; }
  void AppearPosition(const eng::Vector3& value) override { appearPosition = value; }
  eng::Vector2 DisappearAncOffset() const override { return disappearAncOffset; }
  void DisappearAncOffset(const eng::Vector2& value) override { disappearAncOffset = value; }
  bool HasFadeOffDisappear() const override { return hasFadeOffDisappear; }
  void HasFadeOffDisappear(bool value) override { hasFadeOffDisappear = value; }

  void OnSpawn() override;
  void OnDespawn() override;

 protected:
  virtual void SetDefaults();
  void KillTweens();

  void Initialize() override;
  void OnDestroy() override;
  void OnPreAppear() override;
  eng::Routine AppearProgress() override;
  void OnAppearingComplete() override;
};

// The fluent setters of every feedback, each setting one property and returning the same
// feedback, so a caller can chain them after Create and end with Show.
class IFeedbackExtentions {
 public:
  IFeedbackExtentions() = delete;

  // The world position of a rectangle of the interface.
  template <class T>
  static T* SetAppearPosition(T* feedback, const eng::RectTransform& rect) {
    if (feedback) feedback->AppearPosition(rect.transform()->position());
    return feedback;
  }
  // A point of the board (the 3D scene the main camera draws): the bubble shows over it.
  template <class T>
  static T* SetAppearPosition(T* feedback, const eng::Vector3& appearWorldPosition) {
    if (feedback) feedback->AppearPosition(BoardPointOnInterface(appearWorldPosition));
    return feedback;
  }
  template <class T>
  static T* SetDisappearAncOffset(T* feedback, const eng::Vector2& offset) {
    if (feedback) feedback->DisappearAncOffset(offset);
    return feedback;
  }
  template <class T>
  static T* SetScale(T* feedback, float scale) {
    if (feedback) feedback->Scale(scale);
    return feedback;
  }
  template <class T>
  static T* SetDuration(T* feedback, float duration) {
    if (feedback) feedback->Duration(duration);
    return feedback;
  }
  template <class T>
  static T* SetRotationAngle(T* feedback, float angle) {
    if (feedback) feedback->RotationAngle(angle);
    return feedback;
  }
  template <class T>
  static T* SetRotationRepeat(T* feedback, int loopTime) {
    if (feedback) feedback->RotationRepeat(loopTime);
    return feedback;
  }
  template <class T>
  static T* SetFadeOffOnDisappear(T* feedback, bool fadeOff) {
    if (feedback) feedback->HasFadeOffDisappear(fadeOff);
    return feedback;
  }

  // The interface's world point in front of a point of the board.
  static eng::Vector3 BoardPointOnInterface(const eng::Vector3& boardPoint);
};

// The same setters as members of a concrete feedback, for chaining with `.`:
// Create<TextFeedback>()->SetText("Nice").SetScale(1.2f).Show().
template <class Self>
class FluentFeedback {
 public:
  Self& SetAppearPosition(const eng::RectTransform& rect) { return *IFeedbackExtentions::SetAppearPosition(self(), rect); }
  Self& SetAppearPosition(const eng::Vector3& boardPoint) {
    return *IFeedbackExtentions::SetAppearPosition(self(), boardPoint);
  }
  Self& SetDisappearAncOffset(const eng::Vector2& offset) {
    return *IFeedbackExtentions::SetDisappearAncOffset(self(), offset);
  }
  Self& SetScale(float value) { return *IFeedbackExtentions::SetScale(self(), value); }
  Self& SetDuration(float value) { return *IFeedbackExtentions::SetDuration(self(), value); }
  Self& SetRotationAngle(float value) { return *IFeedbackExtentions::SetRotationAngle(self(), value); }
  Self& SetRotationRepeat(int value) { return *IFeedbackExtentions::SetRotationRepeat(self(), value); }
  Self& SetFadeOffOnDisappear(bool value) { return *IFeedbackExtentions::SetFadeOffOnDisappear(self(), value); }
  // Plays the bubble's whole life.
  void Show() { self()->Appear(); }

 private:
  Self* self() { return static_cast<Self*>(this); }
};

class TextFeedback : public BaseFeedback, public FluentFeedback<TextFeedback> {
 public:

  eng::Ref<eng::Text> textLabel;  // set by the template

  std::string Text = "Feedback";
  float CharacterSpacing = 0;
  eng::Color Color{0, 0, 0, 1};

  TextFeedback& SetText(std::string text) {
    Text = std::move(text);
    return *this;
  }

 protected:
  void SetDefaults() override;
  void OnPreAppear() override;
  void OnAppearingComplete() override;
};

enum class EmojiType {
  None = 0,
  Shy = 1,
  LipOutFace = 2,
  HeartEyes = 3,
  GlassFace = 4,
  SphereEyeLaugh = 5,
  SlitEye = 6,
  CrySmiling = 7,
  ElipticalEye = 8,
  SlitEye2 = 9,
  SweatingFace = 10,
  LoudCrying = 11,
  OneEyeSlit = 12,
  Muck = 13,
  RollCrySmiling = 14,
  SimpleSmile = 15,
  Sad = 16,
};
const char* EmojiTypeName(EmojiType type);

struct EmojiDetail {
  std::string emojiSprite;  // the picture's asset key
  EmojiType type = EmojiType::None;
};

// Which picture shows which emoji.
class EmojiSpriteData {
 public:
  std::vector<EmojiDetail> emojiDetails;

  // The picture of the first record of that type; empty when there is none.
  std::string GetSprite(EmojiType type) const;
  // Every emoji but None, each the backend's drawn face "emoji:N" (N its number).
  static std::shared_ptr<const EmojiSpriteData> Drawn();
};

class EmojiFeedback : public BaseFeedback, public FluentFeedback<EmojiFeedback> {
 public:
  eng::Ref<eng::Image> image;  // set by the template
  std::shared_ptr<const EmojiSpriteData> emojiSpriteData;
  EmojiType emojiType = EmojiType::None;

  EmojiFeedback& SetEmojiType(EmojiType type) {
    emojiType = type;
    return *this;
  }

 protected:
  void OnPreAppear() override;
};

}  // namespace VelkGames::Systems::Feedback
