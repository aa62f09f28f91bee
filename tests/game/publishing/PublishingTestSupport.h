#pragma once
// What the publishing tests share: the first scene with the host, the save store, a level
// system without a catalogue, the window system with its templates (for the toast) and a
// framework system over a scripted SDK that records every call.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Time.h"
#include "engine/core/Prefab.h"
#include "game/flow/levels/LevelSystem.h"
#include "game/flow/states/GameStateEvents.h"
#include "game/flow/levels/LevelEvents.h"
#include "game/publishing/FrameworkSystem.h"
#include "game/ui/screens/templates/ScreenTemplates.h"
#include "game/ui/screens/widgets/SetGameOpenLoadingPercentageEvent.h"
#include "game/ui/screens/windows/ToastMessageWindow.h"
#include "game/ui/windows/WindowSystem.h"
#include "tests/game/save/SpineTestSupport.h"

namespace publishing_test {

using VelkGames::Systems::Velk;
using VelkGames::Systems::Framework::FrameworkSystem;
using VelkGames::Systems::Framework::IPublisherSdk;
using VelkGames::Systems::Framework::RewardedAdResult;

// An SDK that answers as told and writes down what it was asked, in order.
class ScriptedSdk final : public IPublisherSdk {
 public:
  bool rewardedAvailable = true;
  bool interstitialReady = true;
  std::vector<std::string> calls;

  void StartAdManager(const std::string& key, bool debug) override {
    calls.push_back("start key='" + key + "' debug=" + (debug ? "on" : "off"));
  }
  bool IsRewardedVideoAvailable() override { return rewardedAvailable; }
  void ShowRewardedVideo() override { calls.push_back("show rewarded"); }
  bool IsInterstitialReady() override { return interstitialReady; }
  void ShowInterstitial() override { calls.push_back("show interstitial"); }
  void ReportLevelStarted(int n) override { calls.push_back("started " + std::to_string(n)); }
  void ReportLevelCompleted(int n) override { calls.push_back("completed " + std::to_string(n)); }
  void ReportLevelFailed(int n) override { calls.push_back("failed " + std::to_string(n)); }
  void SetNextReportFields(nlohmann::json f) override { fields.push_back(std::move(f)); }
  void SetNoticeListeners(RewardedResultListener r, InterstitialShownListener i) override {
    onRewardedResult = std::move(r);
    onInterstitialShown = std::move(i);
  }
  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

  RewardedResultListener onRewardedResult;
  InterstitialShownListener onInterstitialShown;
  std::vector<nlohmann::json> fields;  // given before each level report, in order
};

class PublishingTest : public spine_test::SpineTest {
 protected:
  // Game time as the bridge reads it.
  static void SetGameTime(double seconds) { eng::Time::State().time = seconds; }

  // `withSdk` false runs the game as the development build does, without any SDK.
  // `alsoBuild` adds to the first scene (a game-state machine, say).
  void Boot(bool withSdk = true, double startTime = 100, std::function<void()> alsoBuild = {}) {
    SetGameTime(startTime);
    if (withSdk && !otherSdk) sdk = std::make_shared<ScriptedSdk>();
    std::shared_ptr<IPublisherSdk> shared = otherSdk ? otherSdk : sdk;
    engine.Scenes().AddToBuild("Scenes/Boot.scene", [this, shared, alsoBuild](eng::Scene&) {
      using namespace VelkGames::Systems;
      eng::GameObject::Create("Velk")->AddComponent<Velk>();
      eng::GameObject::Create("AppSystem")->AddComponent<App::AppSystem>(Settings());
      eng::GameObject::Create("SaveSystem")->AddComponent<Save::SaveSystem>(false);
      eng::GameObject::Create("LevelSystem")->AddComponent<Levels::LevelSystem>();
      auto* windows = eng::GameObject::Create("WindowSystem")->AddComponent<Windows::WindowSystem>();
      windows->windowPrefabs = VelkGames::UI::Templates::WindowTemplates();
      eng::Instantiate(VelkGames::UI::Templates::ToastMessageWindowTemplate());
      eng::GameObject::Create("LoadingProbe")->AddComponent<LoadingProbe>(&loadingLimits);
      if (alsoBuild) alsoBuild();
      auto* object = eng::GameObject::Create("FrameworkSystem");
      object->SetActive(false);
      framework = object->AddComponent<FrameworkSystem>();
      framework->sdk = shared;
      object->SetActive(true);
    });
    engine.Scenes().LoadScene("Boot");
    SetGameTime(startTime);
    ASSERT_EQ(Velk::FindRegistered<FrameworkSystem>(), framework);
  }

  // Loads a level while the highest level reached is `highest`.
  void LoadLevelWithHighest(int highest) {
    Velk::FindRegistered<VelkGames::Systems::Levels::LevelSystem>()->SetLevelIndex(highest);
    VelkGames::Systems::Levels::Events::LevelLoadedEvent::Create(nullptr)->Send();
  }

  bool ToastShows(const std::string& text) {
    using VelkGames::Systems::Windows::MainUIWindows::ToastMessageWindow;
    engine.RunFrames(3);
    auto* toast = eng::FindObjectOfType<ToastMessageWindow>();
    return toast && toast->toastText && toast->toastText->text() == text && toast->IsVisible();
  }

  // Hears the loading-bar limits in the order they are sent.
  class LoadingProbe final : public eng::Component {
   public:
    explicit LoadingProbe(std::vector<int>* limits) : limits_(limits) {
      VelkGames::Systems::EventSystem::EventManager::RegisterHandler<
          VelkGames::UI::GameOpenLoadings::SetGameOpenLoadingPercentageEvent>(this, &LoadingProbe::Hear);
    }
    ~LoadingProbe() override {
      VelkGames::Systems::EventSystem::EventManager::UnregisterHandler<
          VelkGames::UI::GameOpenLoadings::SetGameOpenLoadingPercentageEvent>(this, &LoadingProbe::Hear);
    }
    void Hear(const VelkGames::UI::GameOpenLoadings::SetGameOpenLoadingPercentageEvent& e) {
      limits_->push_back(e.Percentage());
    }

   private:
    std::vector<int>* limits_;
  };

  std::shared_ptr<ScriptedSdk> sdk;
  std::shared_ptr<IPublisherSdk> otherSdk;  // used instead of the scripted one when set
  FrameworkSystem* framework = nullptr;
  std::vector<int> loadingLimits;
};

}  // namespace publishing_test
