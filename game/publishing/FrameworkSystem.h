#pragma once
// The game's one door to the publisher's SDK. It starts the ad manager while the game opens
// (driving the loading bar from 25 to 80 per cent), reports each level's start, completion
// and failure, and serves the three ad requests of AdEvents.h. With no SDK set (the
// development build), rewarded-video readiness is editorAdIsReady and a rewarded request
// calls its editor callback.
//
// Interstitials wait interstitialFrequency seconds of game time after the last one shown,
// the last rewarded video watched to the end, or the SDK's start-up; none show while the
// highest level reached is below interstitialStartLevel.
//
// Each level report also hands the SDK a few fields of its own for level designers:
// "levelId" (the board played, since the number reported is the highest level reached),
// on an end "seconds" (game time since the level's first start) and on a loss "reason"
// ("out_of_space", "out_of_time"); a start with no end since the last one (play resumed
// after a pause) carries "resumed": true, so a funnel counts one attempt.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "game/flow/levels/LevelEvents.h"
#include "game/flow/states/GameStateEvents.h"
#include "game/framework/BaseSystem.h"
#include "game/publishing/AdEvents.h"
#include "game/publishing/IPublisherSdk.h"

namespace VelkGames::Systems::Levels {
class LevelSystem;
}

namespace VelkGames::Systems::Framework {

class FrameworkSystem final : public BaseSystem<FrameworkSystem> {
 public:
  static constexpr const char* AD_NOT_READY_MESSAGE = "Ad is not ready!";

  // The publisher's SDK; none means the game runs without one.
  std::shared_ptr<IPublisherSdk> sdk;

  bool editorAdIsReady = true;
  std::int32_t highestLevelNumber = 0;
  std::int32_t interstitialFrequency = 30;
  std::int32_t interstitialStartLevel = 2;
  float lastTimeInterstitialShown = 0;

  void Initialize() override;
  void DeInitialize() override;
  // A system destroyed at shutdown is not de-initialized; no event or notice may reach it.
  ~FrameworkSystem() override;

  // The SDK's notices.
  void RewardedAdResultCallback(RewardedAdResult result);
  void OnInsterstitialShown(const std::string& text);

 private:
  using Callback = std::function<void()>;

  void InitiliazeMonetization();
  void ListenEvents();
  void RemoveEventListeners();
  Levels::LevelSystem* LevelSystem();
  static float Now();

  void OnLevelLoaded(const Levels::Events::LevelLoadedEvent& e);
  void OnGameWon(const GameStates::Events::GameWonEvent& e);
  void OnGamePlaying(const GameStates::Events::GamePlayingEvent& e);
  void OnGameFailed(const GameStates::Events::GameFailedEvent& e);
  void OnShowInterstitial(const ShowInterstitialAdEvent& e);
  void OnShowRewardedVideo(const ShowRewardedVideoEvent& e);
  void OnRewardedVideoReady(const IsRewardedAdReadyEvent& e);
  void ForgetRewardedCallbacks();

  static void ShowAdIsNotReadyToastMessage();

  // The fields of a level report, for the level as it was loaded and started.
  nlohmann::json ReportFields() const;
  void SendReportFields(nlohmann::json fields);
  static const char* FailureReason();

  eng::Ref<Levels::LevelSystem> _levelSystem;
  std::string loadedLevelId_;
  std::optional<float> playingSince_;  // game time of the level's first start; none once ended
  bool attemptOpen_ = false;           // started and not yet won or lost
  Callback rewardedCompletedCallback;
  Callback rewardedSkippedCallback;
  Callback rewardedFailedCompletedCallback;
};

}  // namespace VelkGames::Systems::Framework
