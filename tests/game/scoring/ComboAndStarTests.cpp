// The combo multiplier and its window, the combo panel, and the star count kept across a
// restart of the game.
#include <vector>

#include "engine/core/Find.h"
#include "engine/ui/Canvas.h"
#include "game/framework/events/EventManager.h"
#include "game/scoring/ComboMultiplierChangeEvent.h"
#include "game/scoring/ComboPanel.h"
#include "game/scoring/ComboSystem.h"
#include "game/scoring/HudTemplates.h"
#include "game/scoring/StarSystem.h"
#include "tests/game/screens/ScreensTestSupport.h"

namespace screens_test {
namespace {

using VelkGames::MatchGame::Systems::ComboMultiplierChangeEvent;
using VelkGames::MatchGame::Systems::ComboSystem;
using VelkGames::MatchGame::Systems::StarSystem;
using VelkGames::MatchGame::UI::ComboPanel;
using VelkGames::Systems::EventSystem::EventManager;

// Every multiplier sent, and every window fraction reported, in order.
class ComboRecorder {
 public:
  // Listens on two channels: the multiplier comes through the global event manager, the fraction
  // through the combo system's own action. The lambda captures this, so the token is kept to take
  // the listener off again, and copying is deleted because a copy would share that token.
  explicit ComboRecorder(ComboSystem& combo) : combo_(combo) {
    EventManager::RegisterHandler<ComboMultiplierChangeEvent>(this, &ComboRecorder::On);
    token_ = combo.OnComboDurationChange.AddListener([this](float remaining) { fractions.push_back(remaining); });
  }
  // Undoes both registrations, since either would go on calling into a dead recorder. It touches
  // the combo system, which must therefore outlive the recorder; the tests keep recorders as
  // locals of the test body, gone before the fixture is torn down.
  ~ComboRecorder() {
    EventManager::UnregisterHandler<ComboMultiplierChangeEvent>(this, &ComboRecorder::On);
    combo_.OnComboDurationChange.RemoveListener(token_);
  }
  ComboRecorder(const ComboRecorder&) = delete;
  ComboRecorder& operator=(const ComboRecorder&) = delete;

  std::vector<int> multipliers;
  std::vector<float> fractions;

 private:
  void On(const ComboMultiplierChangeEvent& e) { multipliers.push_back(e.comboMultiplier); }
  ComboSystem& combo_;
  int token_ = 0;
};

class ComboTest : public ScreensTest {
 protected:
  void SetUp() override {
    Boot();
    combo = Velk::GetSystem<ComboSystem>();
    ASSERT_NE(combo, nullptr);
  }
  ComboSystem* combo = nullptr;
};

// The lists are compared whole, so switching off and on together may send just one multiplier and
// one fraction.
TEST_F(ComboTest, EnablingResetsTheComboAndSaysSo) {
  ComboRecorder recorder(*combo);
  combo->setEnabled(false);
  combo->setEnabled(true);
  EXPECT_EQ(recorder.multipliers, std::vector<int>{1});
  EXPECT_EQ(recorder.fractions, std::vector<float>{0});
  EXPECT_EQ(combo->CurrentCombo(), 1);
}

// On the test's clock the raises come at 0 and 0.5 s, taking the combo from 1 to 2 and then 3. The
// checks follow at 0.75, 1.4 and 1.6 s, which is 0.25, 0.9 and 1.1 s after the second raise.
TEST_F(ComboTest, RaisesWithinTheWindowAddUpAndTheComboFallsBackOneSecondAfterTheLast) {
  ComboRecorder recorder(*combo);
  combo->IncreseCombo();
  RunSeconds(0.5);
  combo->IncreseCombo();
  EXPECT_EQ(combo->CurrentCombo(), 3);
  RunSeconds(0.25);
  ASSERT_FALSE(recorder.fractions.empty());
  EXPECT_NEAR(recorder.fractions.back(), 0.75f, 0.03f);  // the window started again at the second raise
  RunSeconds(0.65);
  // By now 1.4 s have passed since the first raise but only 0.9 s since the second, so a window
  // that had not been restarted would already have dropped the combo.
  EXPECT_EQ(combo->CurrentCombo(), 3);
  RunSeconds(0.2);
  EXPECT_EQ(combo->CurrentCombo(), 1);
  EXPECT_EQ(recorder.multipliers, (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(recorder.fractions.back(), 0);
}

TEST_F(ComboTest, ALevelLoadEndsARunningWindowAtOnce) {
  combo->IncreseCombo();
  RunSeconds(0.3);
  // Made after the raise, so neither the multiplier 2 nor the fractions of the first 0.3 s are in
  // its lists; what it holds comes from the load alone.
  ComboRecorder recorder(*combo);
  LoadLevel();
  EXPECT_EQ(combo->CurrentCombo(), 1);
  EXPECT_EQ(recorder.multipliers, std::vector<int>{1});
  // Longer than a whole window, so a countdown that survived the load would have added fractions
  // by now.
  RunSeconds(1.5);
  EXPECT_EQ(recorder.fractions, std::vector<float>{0});  // nothing more from the stopped window
}

TEST_F(ComboTest, ThePanelShowsTheMultiplierAndHowMuchOfTheWindowHasPassed) {
  auto* canvas = eng::GameObject::Create("HUD");
  eng::RectTransform::Of(*canvas);
  canvas->AddComponent<eng::Canvas>();
  eng::Instantiate(VelkGames::UI::Templates::ComboPanelTemplate(), &canvas->transform());
  auto* panel = eng::FindObjectOfType<ComboPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(panel->fillImage->fillAmount(), 1);
  // The event and the action are fired by hand, which tests the panel apart from the combo
  // system's timing. CurrentCombo is not raised here; the panel shows the number the event
  // carries.
  ComboMultiplierChangeEvent::Create(3)->Send();
  EXPECT_EQ(panel->multiplierText->text(), "x3");
  combo->OnComboDurationChange.Invoke(0.25f);
  // The action reports what remains and the image shows what has passed: 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(panel->fillImage->fillAmount(), 0.75f);

  // An inactive panel must miss both notifications. Had it still listened, the text would be x5
  // and the fill 0.5.
  panel->gameObject()->SetActive(false);
  ComboMultiplierChangeEvent::Create(5)->Send();
  combo->OnComboDurationChange.Invoke(0.5f);
  EXPECT_EQ(panel->multiplierText->text(), "x3");
  EXPECT_FLOAT_EQ(panel->fillImage->fillAmount(), 0.75f);
}

// Runs the game once in `folder`: the host, the app system, the save store and the star
// system; `play` acts on the stars; the application is then paused (which saves) and closed.
void RunStarsOnce(const std::function<void(StarSystem&)>& play) {
  using namespace VelkGames::Systems;
  // Backend and engine are locals, so each call builds a whole game and tears it down on return.
  // What one run leaves to the next must come from outside them, through the saved data or static
  // state.
  eng::HeadlessBackend backend;
  eng::Engine engine(backend);
  engine.Scenes().AddToBuild("Scenes/Boot.scene", [](eng::Scene&) {
    eng::GameObject::Create("Velk")->AddComponent<Velk>();
    eng::GameObject::Create("AppSystem")->AddComponent<App::AppSystem>(
        App::AppSettings(App::AppQuality::High, Save::SaveFormat::JSON, eng::LogType::Warning));
    eng::GameObject::Create("SaveSystem")->AddComponent<Save::SaveSystem>(false);
    eng::GameObject::Create("StarSystem")->AddComponent<StarSystem>();
  });
  engine.Scenes().LoadScene("Boot");
  engine.Frame();
  play(*Velk::FindRegistered<StarSystem>());
  engine.SendApplicationPause(true);
  engine.Quit();
}

// Four runs share one folder, and the count goes 0 + 2 = 2, 2 + 3 = 5, 5 - 7 = -2, with the last
// run only reading -2 back. Each run's opening check proves what the run before it saved.
TEST(StarSystemTest, TheCountIsReportedToEveryListenerAndKeptAcrossARestart) {
  TempFolder folder;
  LogRecorder log;
  // Set once, before the first engine exists, so that all four runs load and save in the same
  // place.
  eng::Application::SetPersistentDataPath(folder.path());
  eng::PlayerPrefs::ResetForTests();

  RunStarsOnce([](StarSystem& stars) {
    EXPECT_EQ(stars.StarCount(), 0);  // a first run
    stars.AddStar(2);
  });
  // The event manager is reached through static calls and not through the engine, so it is reset
  // between runs to keep one run's registrations out of the next.
  EventManager::ResetForTests();
  std::vector<int> first, second;
  RunStarsOnce([&](StarSystem& stars) {
    EXPECT_EQ(stars.StarCount(), 2);
    stars.StarCountChangeAction.AddListener([&](int count) { first.push_back(count); });
    stars.StarCountChangeAction.AddListener([&](int count) { second.push_back(count); });
    stars.AddStar(3);
  });
  // Listeners get the new total, not the amount added. They were attached after the saved 2 was
  // loaded, so 5 is the single value each receives.
  EXPECT_EQ(first, std::vector<int>{5});
  EXPECT_EQ(second, std::vector<int>{5});
  EventManager::ResetForTests();
  RunStarsOnce([](StarSystem& stars) {
    EXPECT_EQ(stars.StarCount(), 5);
    stars.SpendStar(7);
    EXPECT_EQ(stars.StarCount(), -2);  // no lower bound
  });
  EventManager::ResetForTests();
  RunStarsOnce([](StarSystem& stars) { EXPECT_EQ(stars.StarCount(), -2); });
  // The recorder outlives all four engines, so an error logged during any run, including its
  // shutdown, fails here.
  EXPECT_EQ(log.CountOf(eng::LogType::Error) + log.CountOf(eng::LogType::Exception), 0u) << log.Dump();
}

}  // namespace
}  // namespace screens_test
