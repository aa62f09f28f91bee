/*
 * Plays the part of an ad network and an analytics service inside the game. One optional value
 * holds the ad on screen: a show call sets it, and the matching finish call clears it and sends
 * the notice. Neither kind of ad is available until the ad manager has been started. Level reports
 * join the fields set beforehand with the game time and go to the log.
 */
#include "game/publishing/LocalPublisherSdk.h"

#include <utility>

#include "engine/base/Time.h"

namespace VelkGames::Systems::Framework {

LocalPublisherSdk::LocalPublisherSdk(std::unique_ptr<AnalyticsLog> analytics) : analytics_(std::move(analytics)) {}

void LocalPublisherSdk::StartAdManager(const std::string& /*applicationKey*/, bool /*debug*/) { started_ = true; }

// A rewarded video on screen still counts as available: a second request shares it.
bool LocalPublisherSdk::IsRewardedVideoAvailable() {
  return started_ && rewardedReady && showing_ != TestAdKind::Interstitial;
}

bool LocalPublisherSdk::IsInterstitialReady() { return started_ && interstitialReady && !showing_; }

void LocalPublisherSdk::ShowRewardedVideo() {
  if (!IsRewardedVideoAvailable()) {
    if (onRewardedResult_) onRewardedResult_(RewardedAdResult::Failed);
    return;
  }
  if (showing_ == TestAdKind::Rewarded) return;  // the one on screen serves the newer request too
  // Set before the presenter runs, since a presenter may end the ad inside that call and
  // FinishRewarded ignores a video that is not showing.
  showing_ = TestAdKind::Rewarded;
  if (presenter) presenter(TestAdKind::Rewarded);
  else FinishRewarded(RewardedAdResult::Finished);
}

void LocalPublisherSdk::ShowInterstitial() {
  if (!IsInterstitialReady()) return;
  showing_ = TestAdKind::Interstitial;
  if (presenter) presenter(TestAdKind::Interstitial);
  else FinishInterstitial();
}

void LocalPublisherSdk::FinishInterstitial() {
  if (showing_ != TestAdKind::Interstitial) return;
  showing_.reset();
  if (onInterstitialShown_) onInterstitialShown_("test interstitial");
}

void LocalPublisherSdk::FinishRewarded(RewardedAdResult result) {
  if (showing_ != TestAdKind::Rewarded) return;
  // Cleared before the listener is called, so the listener can start another ad at once.
  showing_.reset();
  if (onRewardedResult_) onRewardedResult_(result);
}

void LocalPublisherSdk::SetNoticeListeners(RewardedResultListener onRewardedResult,
                                           InterstitialShownListener onInterstitialShown) {
  onRewardedResult_ = std::move(onRewardedResult);
  onInterstitialShown_ = std::move(onInterstitialShown);
}

void LocalPublisherSdk::Report(const std::string& event, int levelNumber) {
  // The exchange leaves an empty object behind, even with no log to write to, so one report's
  // fields cannot turn up in the next.
  nlohmann::json fields = std::exchange(nextFields_, nlohmann::json::object());
  fields["gameTime"] = eng::Time::time();
  if (analytics_) analytics_->Append(event, levelNumber, fields);
}

void LocalPublisherSdk::ReportLevelStarted(int levelNumber) { Report("level_started", levelNumber); }
void LocalPublisherSdk::ReportLevelCompleted(int levelNumber) { Report("level_completed", levelNumber); }
void LocalPublisherSdk::ReportLevelFailed(int levelNumber) { Report("level_failed", levelNumber); }

}  // namespace VelkGames::Systems::Framework
