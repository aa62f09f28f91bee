// The level screen's extras in the whole game: the difficulty label under the level panel,
// and the player's switches for it, the plate bar and the clock's warning in the settings,
// which take effect at once and are kept in the save.
#include <fstream>

#include "engine/core/Find.h"
#include "game/scoring/DifficultyLabel.h"
#include "game/scoring/HudSettingsSystem.h"
#include "game/scoring/PlateProgressBar.h"
#include "game/ui/screens/popups/PopUpSystem.h"
#include "game/ui/screens/popups/SettingsPopUp.h"
#include "tests/game/e2e/Boards.h"
#include "tests/game/e2e/GameSession.h"

namespace e2e_test {
namespace {

using VelkGames::Systems::Hud::HudSettingsSystem;
using VelkGames::UI::Level::DifficultyLabel;

// Plays real levels with known difficulty figures and checks what the level screen shows. The
// catalogue, and any save file a test needs, must be written before StartShown, which starts the
// game, waits for the first level and looks up the label and the settings system. From there the
// tests move the game on by tapping holes and running frames, with 60 frames counted as one
// second. The switches are worked through the settings pop-up, and their effect is read from the
// shared label and hud pointers, the plate bar and the save file.
class LevelExtrasTest : public GameSession {
 protected:
  // Two-tap boards; entry 1 has the figure `first`, entry 2 none, the rest 2.0.
  void WriteCatalogueWithFigures(const char* first) {
    // The first level played is entry 1, which is why that one takes the caller's figure. Winning
    // leads to entry 2 without a figure and then to entry 3 with 2.0.
    std::string list;
    for (int i = 0; i < 12; ++i) {
      std::string text = kTwoTapBoard;
      text.replace(text.find("%ID%"), 4, "level-" + std::to_string(i));
      Write(content.path() / Name(i), text);
      std::string entry = "{\"file\": \"" + Name(i) + "\"";
      // The figure is put in as raw JSON, so the caller writes it as it would stand in the file,
      // such as 7.0.
      if (i == 1) entry += std::string(", \"difficulty\": ") + first;
      else if (i != 2) entry += ", \"difficulty\": 2.0";
      list += (i ? ", " : "") + entry + "}";
    }
    Write(content.path() / "catalogue.json", "{ \"levels\": [" + list + "] }");
  }
  void StartShown() {
    Start();
    RunUntilLevelShown();
    label = eng::FindObjectOfType<DifficultyLabel>();
    hud = Velk::FindRegistered<HudSettingsSystem>();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(hud, nullptr);
  }
  // The order of the taps matters: the first lifts the screw from its hole and the second puts it
  // into the empty one, which frees the plate. The win comes only once the plate has left, so up
  // to 300 frames, five seconds, are allowed for it.
  void Win() {
    TapHole("pin");
    TapHole("free");
    ASSERT_TRUE(engine.RunUntil([&] { return states->IsGameWon(); }, 300)) << "the level was not won";
  }
  void NextLevel() {
    levels->ConfigureAndLoadLevel();
    RunUntilLevelShown();
  }
  std::string SavedText() const {
    // If the file cannot be opened the text comes back empty, and the search for a key in it then
    // fails.
    std::ifstream in(persistent.path() / "Save.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The condition is never true, so the full number of frames runs. Half a second is 30 frames,
  // and a fraction of a frame is dropped.
  void RunSeconds(double seconds) { engine.RunUntil([] { return false; }, static_cast<int>(seconds * 60)); }

  // Both are null until StartShown has run, and the game owns the objects.
  DifficultyLabel* label = nullptr;
  HudSettingsSystem* hud = nullptr;
};

TEST_F(LevelExtrasTest, TheLevelPanelNamesTheDifficultyAtTheStartAndFadesItAfterPlayBegins) {
  WriteCatalogueWithFigures("7.0");
  StartShown();
  EXPECT_EQ(label->Label(), "Hard");
  EXPECT_TRUE(label->IsShown());
  RunSeconds(5);  // waiting for the first touch: it stays
  EXPECT_TRUE(label->IsShown());
  TapHole("pin");  // play begins
  // Stops half a second short of the fade. The next run adds that half second, the fade itself and
  // a tenth of a second to spare.
  RunSeconds(DifficultyLabel::SHOWN_INTO_PLAY - 0.5);
  EXPECT_TRUE(label->IsShown());
  RunSeconds(0.5 + DifficultyLabel::FADE_SECONDS + 0.1);
  EXPECT_FALSE(label->IsShown());
  // The first tap was already made above to begin play, so only the second is left. Win would tap
  // both holes again.
  TapHole("free");
  ASSERT_TRUE(engine.RunUntil([&] { return states->IsGameWon(); }, 300));
  NextLevel();  // a level the catalogue gives no figure shows no word
  EXPECT_EQ(label->Label(), "");
  EXPECT_FALSE(label->IsShown());
  Win();
  NextLevel();
  EXPECT_EQ(label->Label(), "Easy");
  EXPECT_TRUE(label->IsShown());
}

TEST_F(LevelExtrasTest, TheSettingsSwitchesActAtOnceAndAreSaved) {
  WriteCatalogueWithFigures("9.5");
  StartShown();
  auto* popUps = Velk::FindRegistered<VelkGames::Systems::PopUp::PopUpSystem>();
  ASSERT_NE(popUps, nullptr);
  popUps->Show<VelkGames::Settings::SettingsPopUp>();
  // The pop-up is fetched only after a frame has run since it was asked for.
  engine.Frame();
  auto* popUp = popUps->Get<VelkGames::Settings::SettingsPopUp>();
  ASSERT_NE(popUp, nullptr);
  // Finds a switch by the beginning of its log message, so a change to that wording breaks the
  // lookup. A missing switch gives null, which the check on all three below turns into a stop
  // before one is used.
  auto row = [&](const std::string& start) -> eng::Toggle* {
    for (auto& extra : popUp->extraSwitches)
      if (extra.logMessage.rfind(start, 0) == 0) return extra.toggle.get();
    ADD_FAILURE() << "no switch " << start;
    return nullptr;
  };
  eng::Toggle* difficulty = row("Difficulty");
  eng::Toggle* bar = row("Progress bar");
  eng::Toggle* warning = row("Clock warning");
  ASSERT_TRUE(difficulty && bar && warning);
  EXPECT_TRUE(difficulty->isOn() && bar->isOn() && warning->isOn()) << "all on for a new player";

  ASSERT_TRUE(label->IsShown());
  difficulty->setIsOn(false);
  // No frame runs between the switch and these checks, so the change has to be made within the
  // call itself.
  EXPECT_FALSE(hud->difficultyLabel);
  EXPECT_FALSE(label->IsShown()) << "hidden at once";
  bar->setIsOn(false);
  warning->setIsOn(false);
  EXPECT_FALSE(hud->plateProgress);
  EXPECT_FALSE(hud->clockWarning);

  auto* progress = eng::FindObjectOfType<VelkGames::UI::Level::PlateProgressBar>();
  ASSERT_NE(progress, nullptr);
  // The pop-up is closed and given half a second before the board is tapped.
  popUp->OnBackgroundTap();
  RunSeconds(0.5);
  Win();
  engine.Frame();  // the level's end is saved by the end of the frame
  const std::string saved = SavedText();
  for (const char* key : {HudSettingsSystem::DIFFICULTY_LABEL_KEY, HudSettingsSystem::PLATE_PROGRESS_KEY,
                          HudSettingsSystem::CLOCK_WARNING_KEY})
    EXPECT_NE(saved.find("\"" + std::string(key) + "\":false"), std::string::npos) << key << " in " << saved;
  EXPECT_FLOAT_EQ(progress->fillImage->fillAmount(), 0) << "switched off, the bar stays empty";
  // The switch is off at this point, so toggling turns it on. The bar must jump from 0 to 1, since
  // the plates kept being counted while it was hidden.
  hud->TogglePlateProgress();
  EXPECT_FLOAT_EQ(progress->fillImage->fillAmount(), 1) << "switched on again, it shows what was counted";
}

TEST_F(LevelExtrasTest, ASwitchLeftOffInAnEarlierRunHidesTheLabelFromTheFirstLevel) {
  WriteCatalogueWithFigures("5.0");
  // Must come before the start, so that the game finds the switch already off when it reads the
  // save.
  flow_test::FlowTest::WriteSaveFile(persistent.path(), {{HudSettingsSystem::DIFFICULTY_LABEL_KEY, false}});
  StartShown();
  EXPECT_FALSE(hud->difficultyLabel);
  // The label still gets its word from the figure 5.0. The switch decides only whether it is
  // shown.
  EXPECT_EQ(label->Label(), "Medium");
  EXPECT_FALSE(label->IsShown());
}

}  // namespace
}  // namespace e2e_test
