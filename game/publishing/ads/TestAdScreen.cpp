#include "game/publishing/ads/TestAdScreen.h"

#include <cmath>
#include <string>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "game/ui/screens/templates/UiKit.h"
#include "game/ui/screens/templates/UiLook.h"

namespace VelkGames::Systems::Framework {

namespace {

namespace Kit = VelkGames::UI::Kit;
namespace Look = VelkGames::UI::Look;

// Over the loading screens and every window, under the finger cursor.
constexpr int ORDER_TEST_AD = 170;
constexpr eng::Color TEST_AD_BACKDROP{0.078f, 0.086f, 0.122f, 0.97f};
constexpr eng::Vector2 TEST_AD_CARD_SIZE{920, 900};

// Runs on instantiation, before the kind of ad is known. The kind and countdown texts therefore
// start empty, and both buttons are created for either kind; Setup and Refresh adapt them
// afterwards.
void BuildTestAd(eng::GameObject& root) {
  Kit::SceneCanvas(root, ORDER_TEST_AD);
  auto* screen = root.AddComponent<TestAdScreen>();
  // The backdrop catches every touch: nothing under a test ad can be pressed.
  eng::GameObject& backdrop = Kit::Child(root, "Backdrop");
  Kit::Stretch(backdrop);
  Kit::Paint(backdrop, "", TEST_AD_BACKDROP, true);

  eng::GameObject& card = Kit::Card(backdrop, "Card", {0, 180}, TEST_AD_CARD_SIZE);
  Kit::Picture(card, "Stripe", "pill", Look::WARM, {0, 300}, {760, 190});
  Kit::TextAt(card, "Title", TestAdScreen::TITLE, Look::TEXT_HERO - 40, Look::INK, {0, 300}, {700, 170}, true);
  screen->kindText = &Kit::TextAt(card, "Kind", "", Look::TEXT_BODY + 6, Look::ACCENT, {0, 130}, {840, 90}, true);
  Kit::TextAt(card, "Notice", TestAdScreen::NOTICE, Look::TEXT_CAPTION, Look::INK_SOFT, {0, -40}, {800, 200});
  screen->countdownText =
      &Kit::TextAt(card, "Countdown", "", Look::TEXT_TITLE - 20, Look::INK, {0, -270}, {840, 140}, true);

  eng::Button& close = Kit::PillButton(backdrop, "CloseButton", "Close", Kit::CENTER, {0, -520}, {600, 160},
                                       Look::ACCENT, Look::ON_ACCENT);
  screen->closeButton = &close;
  screen->closeLabel = close.gameObject()->GetComponentInChildren<eng::Text>(true);
  screen->failButton = &Kit::PillButton(backdrop, "FailButton", "Simulate a failure", Kit::CENTER, {0, -710},
                                        {600, 110}, Look::PANEL, Look::INK_SOFT);
  if (auto* failLabel = screen->failButton->gameObject()->GetComponentInChildren<eng::Text>(true))
    failLabel->setFontSize(Look::TEXT_CAPTION + 6);
}

int SecondsLeft(float total, float elapsed) { return static_cast<int>(std::ceil(total - elapsed)); }

}  // namespace

eng::Prefab TestAdTemplate() { return {"TestAd", BuildTestAd}; }

TestAdScreen* TestAdScreen::Open(TestAdKind kind, std::weak_ptr<LocalPublisherSdk> sdk) {
  eng::GameObject* root = eng::Instantiate(TestAdTemplate());
  if (!root) return nullptr;
  eng::DontDestroyOnLoad(root);
  auto* screen = root->GetComponent<TestAdScreen>();
  screen->Setup(kind, std::move(sdk));
  return screen;
}

void TestAdScreen::Setup(TestAdKind kind, std::weak_ptr<LocalPublisherSdk> sdk) {
  kind_ = kind;
  sdk_ = std::move(sdk);
  // The listeners hold a checked reference instead of a bare this, so a click that arrives after
  // the screen is gone does nothing.
  eng::Ref<TestAdScreen> self(this);
  if (closeButton)
    closeButton->onClick().AddListener([self] {
      if (self) self->_Close();
    });
  if (failButton) {
    failButton->gameObject()->SetActive(kind == TestAdKind::Rewarded);
    failButton->onClick().AddListener([self] {
      if (self) self->_Fail();
    });
  }
  if (kindText) kindText->setText(kind == TestAdKind::Rewarded ? "Rewarded video" : "Interstitial");
  // Fills in the texts and hides an interstitial's close button at once, without waiting for the
  // first Update.
  Refresh();
}

bool TestAdScreen::Done() const {
  return elapsed_ >= (kind_ == TestAdKind::Rewarded ? REWARDED_SECONDS : INTERSTITIAL_SECONDS);
}

void TestAdScreen::Update() {
  // An ended screen stops counting, so its texts no longer change while it is being destroyed.
  if (ended_) return;
  elapsed_ += eng::Time::unscaledDeltaTime();
  Refresh();
}

void TestAdScreen::Refresh() {
  const bool done = Done();
  std::string countdown, close;
  if (kind_ == TestAdKind::Interstitial) {
    countdown = done ? "" : "You can close this in " + std::to_string(SecondsLeft(INTERSTITIAL_SECONDS, elapsed_));
    close = "Close";
  } else {
    countdown = done ? "Reward earned!" : "Reward in " + std::to_string(SecondsLeft(REWARDED_SECONDS, elapsed_));
    close = done ? "Close" : "Skip";
  }
  // Refresh runs on each Update but the wording changes about once a second, so a text is set only
  // when it differs.
  if (countdownText && countdownText->text() != countdown) countdownText->setText(countdown);
  if (closeLabel && closeLabel->text() != close) closeLabel->setText(close);
  // An interstitial's close button comes only after its few seconds.
  if (closeButton && kind_ == TestAdKind::Interstitial && closeButton->gameObject()->activeSelf() != done)
    closeButton->gameObject()->SetActive(done);
}

void TestAdScreen::_Close() {
  // The button is hidden until then, but _Close is public and can be called directly, so the
  // waiting time is enforced here too.
  if (kind_ == TestAdKind::Interstitial && !Done()) return;
  // A rewarded ad closed at 4.9 seconds counts as skipped, one closed at 5 as finished. For an
  // interstitial the result is ignored by End.
  End(Done() ? RewardedAdResult::Finished : RewardedAdResult::Skipped);
}

void TestAdScreen::_Fail() {
  if (kind_ == TestAdKind::Rewarded) End(RewardedAdResult::Failed);
}

void TestAdScreen::End(RewardedAdResult result) {
  if (ended_) return;
  ended_ = true;
  if (auto sdk = sdk_.lock()) {
    if (kind_ == TestAdKind::Interstitial) sdk->FinishInterstitial();
    else sdk->FinishRewarded(result);
  }
  eng::Destroy(gameObject());
}

void TestAdScreen::OnDestroy() {
  if (ended_) return;
  ended_ = true;
  // Taken away before it was closed (the game shutting down, a scene torn down): the
  // stand-in must not wait for an ad that is gone.
  if (auto sdk = sdk_.lock()) {
    // Finished is reported only through _Close, so a rewarded ad torn down after its full five
    // seconds still counts as failed.
    if (kind_ == TestAdKind::Interstitial) sdk->FinishInterstitial();
    else sdk->FinishRewarded(RewardedAdResult::Failed);
  }
}

}  // namespace VelkGames::Systems::Framework
