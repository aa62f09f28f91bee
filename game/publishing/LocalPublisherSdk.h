#pragma once
// Our own stand-in for a publisher's SDK, clearly not one: no ad network is asked and
// nothing leaves the machine. Its "ads" are test ads the game draws itself (through
// `presenter`); its analytics go to an AnalyticsLog in the data folder.
//
// A shown ad stays on until the presenter ends it: FinishInterstitial() sends the
// interstitial-shown notice, FinishRewarded(result) the rewarded video's result. With no
// presenter (a headless run) an interstitial counts as shown at once and a rewarded video
// as watched to the end. Readiness of either kind can be switched off, as when a real
// network has nothing to serve.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/publishing/AnalyticsLog.h"
#include "game/publishing/IPublisherSdk.h"

namespace VelkGames::Systems::Framework {

enum class TestAdKind { Interstitial, Rewarded };

class LocalPublisherSdk final : public IPublisherSdk {
 public:
  // Asked to put a test ad of that kind on screen; it ends the ad through Finish...().
  using Presenter = std::function<void(TestAdKind)>;

  explicit LocalPublisherSdk(std::unique_ptr<AnalyticsLog> analytics = nullptr);

  bool interstitialReady = true;
  bool rewardedReady = true;
  Presenter presenter;

  void StartAdManager(const std::string& applicationKey, bool debug) override;
  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo() override;
  bool IsInterstitialReady() override;
  void ShowInterstitial() override;
  void ReportLevelStarted(int levelNumber) override;
  void ReportLevelCompleted(int levelNumber) override;
  void ReportLevelFailed(int levelNumber) override;
  void SetNoticeListeners(RewardedResultListener onRewardedResult,
                          InterstitialShownListener onInterstitialShown) override;

  // Ends the ad on screen; nothing when none of that kind is showing.
  void FinishInterstitial();
  void FinishRewarded(RewardedAdResult result);

  bool started() const { return started_; }
  std::optional<TestAdKind> showing() const { return showing_; }
  AnalyticsLog* analytics() const { return analytics_.get(); }
  // Extra fields the next level report carries (the failure reason, the time played).
  void SetNextReportFields(nlohmann::json fields) override { nextFields_ = std::move(fields); }

 private:
  void Report(const std::string& event, int levelNumber);

  std::unique_ptr<AnalyticsLog> analytics_;
  RewardedResultListener onRewardedResult_;
  InterstitialShownListener onInterstitialShown_;
  std::optional<TestAdKind> showing_;
  nlohmann::json nextFields_ = nlohmann::json::object();
  bool started_ = false;
};

}  // namespace VelkGames::Systems::Framework
