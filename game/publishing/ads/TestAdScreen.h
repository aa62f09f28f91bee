#pragma once
// The local stand-in's ads on screen: a full-screen card drawn by the game that says plainly
// it is a test ad and that no ad network is involved. An interstitial can be closed once it
// has been up INTERSTITIAL_SECONDS; a rewarded one counts REWARDED_SECONDS down, and closing
// it before the end skips it (no reward). A rewarded test ad can also be made to fail, so a
// tester reaches every answer by hand. The stand-in hears the end through FinishInterstitial
// or FinishRewarded; a screen destroyed before it was closed ends its ad too (a rewarded one
// as failed). The count runs in real time, so a game paused underneath does not hold it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/publishing/LocalPublisherSdk.h"

namespace VelkGames::Systems::Framework {

class TestAdScreen : public eng::Component {
 public:
  static constexpr float INTERSTITIAL_SECONDS = 3;
  static constexpr float REWARDED_SECONDS = 5;
  static constexpr const char* TITLE = "TEST AD";
  static constexpr const char* NOTICE =
      "Not a real advertisement: the game's local test provider shows this in place of an ad network.";

  // Puts a test ad of `kind` on screen for `sdk`, in front of everything; it stays through
  // level loads until it is closed.
  static TestAdScreen* Open(TestAdKind kind, std::weak_ptr<LocalPublisherSdk> sdk);

  // Set by the template.
  eng::Ref<eng::Text> kindText;
  eng::Ref<eng::Text> countdownText;
  eng::Ref<eng::Button> closeButton;
  eng::Ref<eng::Text> closeLabel;
  eng::Ref<eng::Button> failButton;

  TestAdKind Kind() const { return kind_; }
  // True once closing gives the ad its full effect (an interstitial may close, a rewarded
  // one has been watched to the end).
  bool Done() const;

  // Bound to the close button: an interstitial ends shown; a rewarded one finished when
  // done, skipped before.
  void _Close();
  // Bound to the rewarded test ad's failure button.
  void _Fail();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Setup(TestAdKind kind, std::weak_ptr<LocalPublisherSdk> sdk);
  void Refresh();
  void End(RewardedAdResult result);

  TestAdKind kind_ = TestAdKind::Interstitial;
  std::weak_ptr<LocalPublisherSdk> sdk_;
  float elapsed_ = 0;
  bool ended_ = false;
};

eng::Prefab TestAdTemplate();

}  // namespace VelkGames::Systems::Framework
