// The app settings applied at start-up, the memory clean-up, and the order in which the
// first scene's systems come up.
#include <gmock/gmock.h>

#include "engine/platform/AssetCache.h"
#include "engine/platform/Input.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/routine/Routine.h"
#include "tests/game/save/SpineTestSupport.h"

namespace spine_test {
namespace {

using ::testing::ElementsAre;

class AppSystemTest : public SpineTest {};

TEST_F(AppSystemTest, TheDefaultFrameRateIsThirtyOnlyOnASmallSingleCoreDevice) {
  struct Device {
    int processors;
    int screenWidth;
    int expectedRate;
  };
  // Both conditions must hold for 30: one core at 600 wide still counts as small, 720 does not,
  // and four cores get 60 even at 540.
  const Device devices[] = {{1, 540, 30}, {1, 600, 30}, {1, 720, 60}, {4, 540, 60}, {8, 1080, 60}};
  for (const auto& device : devices) {
    eng::SystemInfo::SetProcessorCountForTests(device.processors);
    eng::Screen::SetSize(device.screenWidth, 1920);
    // An empty value asks for the default, which is worked out from the processor count and screen
    // width set just before.
    AppSystem::SetFrameRate(std::nullopt);
    EXPECT_EQ(eng::Application::targetFrameRate(), device.expectedRate)
        << device.processors << " processors, " << device.screenWidth << " pixels wide";
  }
  // A given rate is taken as it is, whatever the device.
  AppSystem::SetFrameRate(45);
  EXPECT_EQ(eng::Application::targetFrameRate(), 45);
}

TEST_F(AppSystemTest, TheQualityLevelIsTheIndexOfTheSettingsName) {
  // The indices in the table below are positions in this list, so a changed list stops the test
  // here instead of giving confusing failures later.
  ASSERT_EQ(eng::QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
  // Neighbouring cases differ in level, so a call that changed nothing would be noticed.
  const std::pair<AppQuality, int> cases[] = {{AppQuality::Medium, 1}, {AppQuality::Low, 0}, {AppQuality::High, 2}};
  StartServices();
  AppSystem* app = Velk::GetSystem<AppSystem>();
  for (const auto& [quality, index] : cases) {
    // SetQuality reads the settings the system holds at that moment, so they are replaced before
    // the call.
    app->appSettings() = AppSettings(quality, SaveFormat::JSON, eng::LogType::Log);
    app->SetQuality();
    EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), index) << AppQualityName(quality);
  }
}

TEST_F(AppSystemTest, SettingTheEngineLogTypeChangesTheFilterAtOnce) {
  AppSettings settings;
  EXPECT_EQ(settings.EngineLogType(), eng::LogType::Exception);
  // No system has been started: the setter itself passes the type on to the engine's log filter as
  // well as storing it.
  settings.SetEngineLogType(eng::LogType::Warning);
  EXPECT_EQ(eng::Log::FilterLogType(), eng::LogType::Warning);
  EXPECT_EQ(settings.EngineLogType(), eng::LogType::Warning);
}

TEST_F(AppSystemTest, NewSettingsHoldTheInitialValues) {
  const AppSettings settings;
  EXPECT_EQ(settings.QualityLevel(), AppQuality::High);
  EXPECT_EQ(settings.SaveFormat(), SaveFormat::JSON);
  EXPECT_EQ(settings.EngineLogType(), eng::LogType::Exception);
}

TEST_F(AppSystemTest, StartingUpAppliesEverySetting) {
  // One core and a narrow screen make the expected rate 30, and the quality starts at 0 so that
  // reaching 1 shows it was applied.
  eng::SystemInfo::SetProcessorCountForTests(1);
  eng::Screen::SetSize(540, 960);
  eng::QualitySettings::SetQualityLevel(0);
  engine.Scenes().AddToBuild("Scenes/Boot.scene", [](eng::Scene&) {
    eng::GameObject::Create("Velk")->AddComponent<Velk>();
    eng::GameObject::Create("AppSystem")
        ->AddComponent<AppSystem>(AppSettings(AppQuality::Medium, SaveFormat::JSON, eng::LogType::Warning));
  });
  // The scene is added by path but loaded by its bare name. No frame is run afterwards, so the
  // settings must be in force when LoadScene returns.
  engine.Scenes().LoadScene("Boot");
  EXPECT_EQ(eng::Application::targetFrameRate(), 30);
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(eng::Log::FilterLogType(), eng::LogType::Warning);
  EXPECT_EQ(eng::Screen::sleepTimeout(), eng::SleepTimeout::NeverSleep);
  EXPECT_FALSE(eng::Input::simulateMouseWithTouches());
}

TEST_F(AppSystemTest, CleanMemoryReleasesWhatNothingUsesAndEndsAFrameLater) {
  StartServices();
  AppSystem* app = Velk::GetSystem<AppSystem>();
  // This second owner is what keeps "held" in the cache. "unused" is owned by the cache alone and
  // may go.
  auto held = std::make_shared<int>(1);
  eng::AssetCache::Put("held", held);
  eng::AssetCache::Put("unused", std::make_shared<int>(2));

  bool finished = false;
  // The lambda captures nothing and takes what it needs as parameters, because a coroutine does
  // not keep its lambda's captures alive. The flag is passed by reference and must outlive the
  // routine.
  auto waitForCleanUp = [](AppSystem* system, bool& done) -> eng::Routine {
    co_await system->CleanMemory();
    done = true;
  };
  eng::RoutineScheduler::Run(waitForCleanUp(app, finished));
  // Already true when Run returns: the release happens before the routine first waits, and only
  // the end of the clean-up comes later.
  EXPECT_FALSE(eng::AssetCache::Contains("unused"));
  EXPECT_TRUE(eng::AssetCache::Contains("held"));
  EXPECT_FALSE(finished);
  ASSERT_TRUE(engine.RunUntil([&] { return finished; }, 3));
}

// The journal's view of the first scene: which system reached which step, and when.
class NotingProgress final : public BaseSystem<NotingProgress> {
 public:
  std::int32_t level = 0;
  void SetDefaults() override { Journal().push_back("Progress.SetDefaults"); }
  // Ties the field to a key in the save file. The key must match the one the test seeds, or the
  // level stays at 0.
  void DeclareSaved(SavedMembers& saved) override { saved.SavedAs("Velk.Level.CurrentLevelNumber", level); }
  // The level is part of the entry, so the journal shows that the saved value was already in place
  // at this step.
  void PostLoad() override { Journal().push_back("Progress.PostLoad level " + std::to_string(level)); }
  void Initialize() override { Journal().push_back("Progress.Initialize"); }
};

TEST_F(AppSystemTest, TheFirstSceneBringsUpTheAppSystemThenTheStoreThenTheRest) {
  // The file has to exist before the scene loads, since the store reads it while the systems come
  // up.
  SeedSaveFile({{"Velk.Level.CurrentLevelNumber", std::int32_t{4}}});
  // Drops anything noted during the set-up, because the whole journal is compared below.
  Journal().clear();
  // Placed in the reverse of their execution order, as a scene may hold them.
  engine.Scenes().AddToBuild("Scenes/Boot.scene", [](eng::Scene&) {
    eng::GameObject::Create("Progress")->AddComponent<NotingProgress>();
    eng::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
    eng::GameObject::Create("AppSystem")->AddComponent<AppSystem>(Settings());
    eng::GameObject::Create("Velk")->AddComponent<Velk>();
  });
  engine.Scenes().LoadScene("Boot");

  SaveSystem* saveStore = Velk::FindRegistered<SaveSystem>();
  ASSERT_NE(saveStore, nullptr);
  EXPECT_EQ(saveStore->gameObject()->name(), "SaveSystem") << "the scene's store, not a new one";
  // A system asked for before the scene's own one was registered could have been created a second
  // time. The counts of 1 rule that out.
  EXPECT_EQ(eng::FindObjectsOfType<SaveSystem>().size(), 1u);
  EXPECT_EQ(eng::FindObjectsOfType<AppSystem>().size(), 1u);
  EXPECT_TRUE(saveStore->isPeriodicSaveRunning());
  // SetDefaults comes before the saved value arrives and Initialize after it, so Initialize can
  // rely on loaded data.
  EXPECT_THAT(Journal(), ElementsAre("Progress.SetDefaults", "Progress.PostLoad level 4", "Progress.Initialize"));
  EXPECT_EQ(eng::Application::targetFrameRate(), 60);
}

}  // namespace
}  // namespace spine_test
