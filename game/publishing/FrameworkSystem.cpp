/*
 * Turns the game's level and ad events into calls on the publisher's SDK, and the SDK's notices
 * back into callbacks and timing. A level load fixes the number and board id that the later start,
 * win and loss reports carry. Each report hands over its extra fields just before the report call,
 * because they apply to the next report only. The wait between interstitials rests on one time
 * stamp, which start-up, a shown interstitial and a finished rewarded video move forward.
 */
#include "game/publishing/FrameworkSystem.h"

#include "engine/base/Time.h"
#include "game/flow/levels/LevelSystem.h"
#include "game/flow/states/GameStateSystem.h"
#include "game/framework/events/EventManager.h"
#include "game/ui/screens/widgets/SetGameOpenLoadingPercentageEvent.h"
#include "game/ui/screens/windows/ToastMessageWindow.h"
#include "game/ui/windows/WindowSystem.h"

namespace VelkGames::Systems::Framework {

using EventSystem::EventManager;
using GameStates::Events::GameFailedEvent;
using GameStates::Events::GamePlayingEvent;
using GameStates::Events::GameWonEvent;
using Levels::Events::LevelLoadedEvent;
using UI::GameOpenLoadings::SetGameOpenLoadingPercentageEvent;

namespace {
// Calling an empty std::function throws std::bad_function_call, so the check lets a requester
// leave a callback unset.
void Call(const std::function<void()>& callback) {
  if (callback) callback();
}
}  // namespace

float FrameworkSystem::Now() { return static_cast<float>(eng::Time::time()); }

void FrameworkSystem::Initialize() {
  SetGameOpenLoadingPercentageEvent::Create(25)->Send();
  BaseSystem::Initialize();
  InitiliazeMonetization();
  SetGameOpenLoadingPercentageEvent::Create(40)->Send();
  SetGameOpenLoadingPercentageEvent::Create(60)->Send();
  // Registered after the monetization set-up, so the first ad request to arrive finds the SDK's
  // listeners in place and the interstitial wait already counting.
  ListenEvents();
  SetGameOpenLoadingPercentageEvent::Create(80)->Send();
}

void FrameworkSystem::DeInitialize() {
  BaseSystem::DeInitialize();
  RemoveEventListeners();
  // The SDK may outlive this system; its notices must not reach a destroyed one.
  if (sdk) sdk->SetNoticeListeners(nullptr, nullptr);
}

// The handlers were registered with a raw this pointer, so they have to be removed before the
// members go away.
FrameworkSystem::~FrameworkSystem() {
  RemoveEventListeners();
  if (sdk) sdk->SetNoticeListeners(nullptr, nullptr);
}

void FrameworkSystem::InitiliazeMonetization() {
  // Stamped before the SDK check. With a frequency of 30 and a start at game time 4, interstitial
  // requests are dropped until 34.
  lastTimeInterstitialShown = Now();
  if (!sdk) return;
  // The SDK's two notices end up in this system's handlers; a watched rewarded video
  // would otherwise never pay.
  eng::Ref<FrameworkSystem> self(this);
  sdk->SetNoticeListeners(
      [self](RewardedAdResult result) {
        if (self) self->RewardedAdResultCallback(result);
      },
      [self](const std::string& text) {
        if (self) self->OnInsterstitialShown(text);
      });
  // Comes after the listeners are set, so a notice sent as soon as the manager starts has
  // somewhere to go.
  sdk->StartAdManager("", false);
}

void FrameworkSystem::ListenEvents() {
  EventManager::RegisterHandler<LevelLoadedEvent, &FrameworkSystem::OnLevelLoaded>(this);
  EventManager::RegisterHandler<GameWonEvent, &FrameworkSystem::OnGameWon>(this);
  EventManager::RegisterHandler<GamePlayingEvent, &FrameworkSystem::OnGamePlaying>(this);
  EventManager::RegisterHandler<GameFailedEvent, &FrameworkSystem::OnGameFailed>(this);
  EventManager::RegisterHandler<ShowInterstitialAdEvent, &FrameworkSystem::OnShowInterstitial>(this);
  EventManager::RegisterHandler<ShowRewardedVideoEvent, &FrameworkSystem::OnShowRewardedVideo>(this);
  EventManager::RegisterHandler<IsRewardedAdReadyEvent, &FrameworkSystem::OnRewardedVideoReady>(this);
}

// Mirrors ListenEvents pair by pair. An event added there but not here would stay registered with
// the pointer of a system that is gone.
void FrameworkSystem::RemoveEventListeners() {
  EventManager::UnregisterHandler<LevelLoadedEvent, &FrameworkSystem::OnLevelLoaded>(this);
  EventManager::UnregisterHandler<GameWonEvent, &FrameworkSystem::OnGameWon>(this);
  EventManager::UnregisterHandler<GamePlayingEvent, &FrameworkSystem::OnGamePlaying>(this);
  EventManager::UnregisterHandler<GameFailedEvent, &FrameworkSystem::OnGameFailed>(this);
  EventManager::UnregisterHandler<ShowInterstitialAdEvent, &FrameworkSystem::OnShowInterstitial>(this);
  EventManager::UnregisterHandler<ShowRewardedVideoEvent, &FrameworkSystem::OnShowRewardedVideo>(this);
  EventManager::UnregisterHandler<IsRewardedAdReadyEvent, &FrameworkSystem::OnRewardedVideoReady>(this);
}

// Looked up on first use and then kept. While nothing is registered the result is null, and the
// next call tries again.
Levels::LevelSystem* FrameworkSystem::LevelSystem() {
  if (!_levelSystem) _levelSystem = eng::Ref<Levels::LevelSystem>(Velk::FindRegistered<Levels::LevelSystem>());
  return _levelSystem.get();
}

void FrameworkSystem::OnLevelLoaded(const LevelLoadedEvent& e) {
  // With no level system found, the number from the previous load stays.
  if (auto* levels = LevelSystem()) highestLevelNumber = levels->HighestLevelNumber();
  // A load without level data empties the id, so ReportFields leaves "levelId" out rather than
  // naming the previous board.
  loadedLevelId_ = e.LevelData() ? e.LevelData()->ID() : std::string();
  playingSince_.reset();
  attemptOpen_ = false;
}

nlohmann::json FrameworkSystem::ReportFields() const {
  nlohmann::json fields = nlohmann::json::object();
  if (!loadedLevelId_.empty()) fields["levelId"] = loadedLevelId_;
  return fields;
}

void FrameworkSystem::SendReportFields(nlohmann::json fields) {
  if (sdk) sdk->SetNextReportFields(std::move(fields));
}

// Reads the reason from the state system's end data at the time of the report. No state system, no
// end data, or data that says Won all give "unknown".
const char* FrameworkSystem::FailureReason() {
  using MatchGame::Commons::GameEndType;
  const auto* states = Velk::FindRegistered<GameStates::GameStateSystem>();
  const auto* end = states ? states->GameEndData() : nullptr;
  if (!end) return "unknown";
  switch (end->GameEndType) {
    case GameEndType::FailedOutOfSpace:
      return "out_of_space";
    case GameEndType::FailedOutOfTime:
      return "out_of_time";
    case GameEndType::Won:
      break;
  }
  return "unknown";
}

// Analytics count the highest level reached as it stood at the load, not the level played.
void FrameworkSystem::OnGamePlaying(const GamePlayingEvent& /*e*/) {
  if (!sdk) return;
  nlohmann::json fields = ReportFields();
  // Tested before attemptOpen_ is set below. The first start after a load or an end goes out
  // plain; another start while the attempt is still open is marked.
  if (attemptOpen_) fields["resumed"] = true;
  // A resume keeps the first time: a start at 100, a resume at 130 and a win at 160 report 60
  // seconds.
  if (!playingSince_) playingSince_ = Now();
  attemptOpen_ = true;
  SendReportFields(std::move(fields));
  sdk->ReportLevelStarted(highestLevelNumber);
}

void FrameworkSystem::OnGameWon(const GameWonEvent& /*e*/) {
  if (!sdk) return;
  nlohmann::json fields = ReportFields();
  // Left out when no start was recorded since the last load or end, so a missing time is not
  // reported as zero.
  if (playingSince_) fields["seconds"] = Now() - *playingSince_;
  playingSince_.reset();
  attemptOpen_ = false;
  SendReportFields(std::move(fields));
  sdk->ReportLevelCompleted(highestLevelNumber);
}

void FrameworkSystem::OnGameFailed(const GameFailedEvent& /*e*/) {
  if (!sdk) return;
  nlohmann::json fields = ReportFields();
  fields["reason"] = FailureReason();
  if (playingSince_) fields["seconds"] = Now() - *playingSince_;
  // With both attempt fields cleared, playing the same board again without a new load counts as a
  // fresh attempt with its own start time.
  playingSince_.reset();
  attemptOpen_ = false;
  SendReportFields(std::move(fields));
  sdk->ReportLevelFailed(highestLevelNumber);
}

// A request that fails a condition is dropped, not kept for later.
void FrameworkSystem::OnShowInterstitial(const ShowInterstitialAdEvent& /*e*/) {
  // The comparison is strict: with a frequency of 30 and a stamp of 100, a request at 129 is
  // dropped and one at 130 goes on.
  if (Now() - lastTimeInterstitialShown < static_cast<float>(interstitialFrequency)) return;
  if (highestLevelNumber < interstitialStartLevel) return;
  if (!sdk || !sdk->IsInterstitialReady()) return;
  sdk->ShowInterstitial();
  // Stamped when the ad is asked for, so the wait already runs while it is on screen; the shown
  // notice stamps it again.
  lastTimeInterstitialShown = Now();
}

void FrameworkSystem::OnRewardedVideoReady(const IsRewardedAdReadyEvent& e) {
  const bool available = sdk ? sdk->IsRewardedVideoAvailable() : editorAdIsReady;
  if (!available) ShowAdIsNotReadyToastMessage();
  if (e.OnRewardedVideoReadyCallback) e.OnRewardedVideoReadyCallback(available);
}

void FrameworkSystem::OnShowRewardedVideo(const ShowRewardedVideoEvent& e) {
  if (!sdk) {
    Call(e.OnEditorCallback);
    return;
  }
  // Returns before the stored callbacks are touched, so a refused request leaves those of an
  // earlier one in place.
  if (!sdk->IsRewardedVideoAvailable()) {
    ShowAdIsNotReadyToastMessage();
    Call(e.OnFailedCallback);
    return;
  }
  // A later request takes over: the video on screen pays the newest requester.
  rewardedCompletedCallback = e.OnCompletedCallback;
  rewardedSkippedCallback = e.OnSkipCallback;
  rewardedFailedCompletedCallback = e.OnFailedCallback;
  // The callbacks are stored first because the SDK may answer inside this call, as
  // LocalPublisherSdk does when it has no presenter.
  sdk->ShowRewardedVideo();
}

void FrameworkSystem::RewardedAdResultCallback(RewardedAdResult result) {
  // One result ends one video: the callbacks are taken out before they run, so a repeated
  // notice (or one that arrives with no video asked for) pays nobody twice.
  Callback completed = std::move(rewardedCompletedCallback);
  Callback skipped = std::move(rewardedSkippedCallback);
  Callback failed = std::move(rewardedFailedCompletedCallback);
  // A moved-from std::function has an unspecified value, so the members are emptied explicitly.
  // This happens before the switch, so a callback that asks for another video can store new
  // callbacks without losing them afterwards.
  ForgetRewardedCallbacks();
  switch (result) {
    case RewardedAdResult::Finished:
      Call(completed);
      lastTimeInterstitialShown = Now();
      break;
    case RewardedAdResult::Skipped:
      Call(skipped);
      break;
    case RewardedAdResult::Failed:
      Call(failed);
      break;
  }
}

void FrameworkSystem::ForgetRewardedCallbacks() {
  rewardedCompletedCallback = nullptr;
  rewardedSkippedCallback = nullptr;
  rewardedFailedCompletedCallback = nullptr;
}

void FrameworkSystem::OnInsterstitialShown(const std::string& /*text*/) { lastTimeInterstitialShown = Now(); }

void FrameworkSystem::ShowAdIsNotReadyToastMessage() {
  using Windows::WindowSystem;
  using Windows::MainUIWindows::ToastMessageWindow;
  auto* windows = Velk::FindRegistered<WindowSystem>();
  if (!windows) return;
  auto* toast = windows->ForceGet<ToastMessageWindow>();
  if (!toast) return;
  // A window made just now registers only when it starts, so it is shown directly.
  toast->Appear();
  toast->ShowPanel(AD_NOT_READY_MESSAGE);
}

}  // namespace VelkGames::Systems::Framework
