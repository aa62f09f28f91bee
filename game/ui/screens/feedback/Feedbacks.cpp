/*
 * Plays a feedback bubble's single appearance and returns it to the pool. OnPreAppear places the
 * bubble and fills in its content, AppearProgress builds one tween sequence and waits for it, and
 * OnAppearingComplete despawns the object. The content rectangle serves as the tween id
 * throughout: the wait watches it and KillTweens stops by it, so a tween started without that id
 * would escape both.
 */
#include "game/ui/screens/feedback/Feedbacks.h"

#include <algorithm>

#include "engine/animation/TransformTweens.h"
#include "engine/animation/UiTweens.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/pool/ObjectPool.h"
#include "engine/routine/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/feedback/CameraSystem.h"
#include "game/framework/Velk.h"

namespace VelkGames::Systems::Feedback {

eng::Vector3 IFeedbackExtentions::BoardPointOnInterface(const eng::Vector3& boardPoint) {
  auto* cameras = Velk::GetSystem<Cameras::CameraSystem>();
  // Without a camera system the board point is returned unconverted.
  return cameras ? cameras->FromMainWorldPointToUIWorldPoint(boardPoint) : boardPoint;
}

void BaseFeedback::OnSpawn() {
  // Tweens go first, so that none can write over the values just reset. SetDefaults is virtual, so
  // a text bubble's words and colour are reset here too.
  KillTweens();
  SetDefaults();
}

void BaseFeedback::OnDespawn() {
  KillTweens();
  SetDefaults();
}

void BaseFeedback::SetDefaults() {
  if (canvasGroup) canvasGroup->setAlpha(1);
  // Size zero keeps the bubble out of sight until AppearProgress grows it.
  if (content) content->transform()->setLocalScale(eng::Vector3(0));
}

void BaseFeedback::KillTweens() {
  if (content) eng::Tweens::Kill(content.get());
}

void BaseFeedback::Initialize() { SetDefaults(); }

void BaseFeedback::OnDestroy() {
  BaseWindow::OnDestroy();
  KillTweens();
}

void BaseFeedback::OnPreAppear() {
  KillTweens();
  // Half of the appearances flip the sign, so the first swing goes left or right by chance.
  if (eng::Random::value() < 0.5f) rotationAngle = -rotationAngle;
  if (!rectTransform) return;
  // The order matters: the world position is set, the depth is flattened to 0 in anchored space,
  // and only then is the anchored position read as the start of the drift. From (100, 200) the
  // default offset of (0, 50) gives an end at (100, 250).
  rectTransform->transform()->setPosition(appearPosition);
  eng::Vector3 anchored = rectTransform->anchoredPosition3D();
  anchored.z = 0;
  rectTransform->setAnchoredPosition3D(anchored);
  appearAncPosition = rectTransform->anchoredPosition();
  if (content) content->transform()->setLocalEulerAngles(eng::Vector3(0));
}

// Grow, swing to one side, wobble; then drift away while fading, or turn back and shrink.
// The drift moves the bubble's root from where it was placed by the drift offset.
eng::Routine BaseFeedback::AppearProgress() {
  eng::RectTransform* bubble = content.get();
  if (!bubble) co_return;
  eng::Transform& turning = *bubble->transform();
  // At least one, to keep the division below from dividing by zero. The default 0.25 seconds over
  // 5 swings gives 0.05 seconds each.
  const int swings = std::max(rotationRepeat, 1);
  const float swing = duration / static_cast<float>(swings);

  eng::Sequence life = eng::Tweens::Sequence();
  life.SetId(bubble);
  life.Append(eng::DOScale(turning, eng::Vector3(scale), GROW_TIME).SetEase(eng::Ease::OutBack));
  // Starts at 0.1 seconds, while the bubble is still growing. It takes half a swing because it
  // covers half the arc, from upright to one side; the swings after it cross from side to side.
  life.Insert(TURN_DELAY,
              eng::DOLocalRotate(turning, {0, 0, rotationAngle}, swing / 2).SetEase(eng::Ease::InOutSine));
  life.Append(eng::DOLocalRotate(turning, {0, 0, -rotationAngle}, swing)
                  .SetEase(eng::Ease::InOutSine)
                  .SetLoops(rotationRepeat, eng::LoopType::Yoyo));
  if (hasFadeOffDisappear) {
    // Covers all the swings and half a second more: by default 0.05 * 5 + 0.5 = 0.75 seconds.
    const float driftTime = swing * static_cast<float>(rotationRepeat) + DRIFT_EXTRA_TIME;
    if (rectTransform)
      life.Join(eng::DOAnchorPos(*rectTransform, disappearAncPosition(), driftTime).SetEase(eng::Ease::OutSine));
    if (canvasGroup) life.Join(eng::DOFade(*canvasGroup, 0, driftTime));
  } else {
    // The swings end tilted to one side, so the bubble is turned upright before it shrinks.
    life.Append(eng::DOLocalRotate(turning, {0, 0, 0}, swing / 2).SetEase(eng::Ease::InOutSine));
    life.Append(eng::DOScale(turning, eng::Vector3(0), GROW_TIME).SetEase(eng::Ease::InBack));
  }
  // The sequence dies when it completes, or when the bubble's tweens are killed (a despawn).
  co_await eng::While{[bubble] { return eng::Tweens::IsTweening(bubble); }};
}

void BaseFeedback::OnAppearingComplete() {
  BaseWindow::OnAppearingComplete();
  eng::ObjectPool::Despawn(gameObject());
}

void TextFeedback::SetDefaults() {
  BaseFeedback::SetDefaults();
  Text = "Feedback";
  CharacterSpacing = 0;
  Color = eng::Color(0, 0, 0, 1);
}

void TextFeedback::OnPreAppear() {
  BaseFeedback::OnPreAppear();
  if (!textLabel) return;
  // The label is filled only here, so the words and colour must be set after the spawn, which
  // resets them, and before Show.
  textLabel->setText(Text);
  textLabel->setColor(Color);
}

void TextFeedback::OnAppearingComplete() {
  // Copied before the base call, which gives the bubble back to the pool, where SetDefaults sets
  // CharacterSpacing to 0.
  const float spacing = CharacterSpacing;
  BaseFeedback::OnAppearingComplete();
  eng::Text* label = textLabel.get();
  if (!label || !content) return;
  eng::Ref<eng::Text> kept(label);
  eng::Tweens::Float(label->characterSpacing(), spacing, duration,
                     [kept](float value) {
                       if (kept) kept->setCharacterSpacing(value);
                     })
      .SetId(content.get())
      .OnComplete([kept] {
        if (kept) kept->setCharacterSpacing(0);
      });
}

const char* EmojiTypeName(EmojiType type) {
  switch (type) {
    case EmojiType::None: return "None";
    case EmojiType::Shy: return "Shy";
    case EmojiType::LipOutFace: return "LipOutFace";
    case EmojiType::HeartEyes: return "HeartEyes";
    case EmojiType::GlassFace: return "GlassFace";
    case EmojiType::SphereEyeLaugh: return "SphereEyeLaugh";
    case EmojiType::SlitEye: return "SlitEye";
    case EmojiType::CrySmiling: return "CrySmiling";
    case EmojiType::ElipticalEye: return "ElipticalEye";
    case EmojiType::SlitEye2: return "SlitEye2";
    case EmojiType::SweatingFace: return "SweatingFace";
    case EmojiType::LoudCrying: return "LoudCrying";
    case EmojiType::OneEyeSlit: return "OneEyeSlit";
    case EmojiType::Muck: return "Muck";
    case EmojiType::RollCrySmiling: return "RollCrySmiling";
    case EmojiType::SimpleSmile: return "SimpleSmile";
    case EmojiType::Sad: return "Sad";
  }
  // Reached only by a number outside the enum. With no default case, compilers can warn when a new
  // emoji is left out of the switch.
  return "Unknown";
}

std::string EmojiSpriteData::GetSprite(EmojiType type) const {
  for (const EmojiDetail& detail : emojiDetails)
    if (detail.type == type) return detail.emojiSprite;
  return {};
}

std::shared_ptr<const EmojiSpriteData> EmojiSpriteData::Drawn() {
  // Built on the first call and shared by all later ones.
  static const auto drawn = [] {
    auto data = std::make_shared<EmojiSpriteData>();
    // Relies on the numbers running without a gap from Shy to Sad, giving "emoji:1" to "emoji:16".
    // An emoji added after Sad needs this upper end moved.
    for (int n = static_cast<int>(EmojiType::Shy); n <= static_cast<int>(EmojiType::Sad); ++n)
      data->emojiDetails.push_back({"emoji:" + std::to_string(n), static_cast<EmojiType>(n)});
    return data;
  }();
  return drawn;
}

void EmojiFeedback::OnPreAppear() {
  // Spawning does not reset emojiType or the sprite data, so a pooled bubble shows its last emoji
  // unless a new one is set before Show.
  BaseFeedback::OnPreAppear();
  eng::Log::Info("{}", EmojiTypeName(emojiType));
  if (!image) return;
  // A type with no picture shows the image with none.
  image->setSprite(emojiSpriteData ? emojiSpriteData->GetSprite(emojiType) : std::string());
}

}  // namespace VelkGames::Systems::Feedback
