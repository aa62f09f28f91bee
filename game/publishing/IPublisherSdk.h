#pragma once
// What the game needs of a publisher's SDK: its ad manager, its two kinds of ads and its
// level analytics. A real SDK binding implements this; LocalPublisherSdk is our own stand-in.
// The SDK's two notices (a rewarded video's result, an interstitial shown) come back through
// the listeners the framework system sets; they are expected on the main thread.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/publishing/RewardedAdResult.h"

namespace VelkGames::Systems::Framework {

class IPublisherSdk {
 public:
  using RewardedResultListener = std::function<void(RewardedAdResult)>;
  using InterstitialShownListener = std::function<void(const std::string&)>;

  virtual ~IPublisherSdk() = default;

  // Starts loading ads in the background and returns at once.
  virtual void StartAdManager(const std::string& applicationKey, bool debug) = 0;

  virtual bool IsRewardedVideoAvailable() = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void ShowInterstitial() = 0;

  virtual void ReportLevelStarted(int levelNumber) = 0;
  virtual void ReportLevelCompleted(int levelNumber) = 0;
  virtual void ReportLevelFailed(int levelNumber) = 0;
  // Extra parameters for the next level report only (the board played, why it was lost, the
  // seconds it took), as an SDK's custom event parameters; one that takes none ignores them.
  virtual void SetNextReportFields(nlohmann::json /*fields*/) {}

  virtual void SetNoticeListeners(RewardedResultListener onRewardedResult,
                                  InterstitialShownListener onInterstitialShown) = 0;
};

}  // namespace VelkGames::Systems::Framework
