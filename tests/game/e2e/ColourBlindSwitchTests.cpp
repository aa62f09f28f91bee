// The Colour-blind switch in the game's own settings pop-up: off for a new player, flipped by
// a tap on its row, kept in the save, and read back from it at the next start.
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "engine/core/Find.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/app/ColourBlindSystem.h"
#include "game/ui/screens/popups/PopUpSystem.h"
#include "game/ui/screens/popups/SettingsPanel.h"
#include "game/ui/screens/popups/SettingsPopUp.h"
#include "tests/game/e2e/GameSession.h"

namespace e2e_test {
namespace {

using VelkGames::Systems::Accessibility::ColourBlindSystem;

class ColourBlindSwitchTest : public GameSession {
 protected:
  static eng::Vector2 ScreenPointOf(eng::GameObject& element) {
    const auto corners = eng::RectTransform::Of(element).GetWorldCorners();
    eng::Vector2 screen{0};
    EXPECT_TRUE(eng::Canvas::Of(element)->WorldToScreen((corners[0] + corners[2]) * 0.5f, screen));
    return screen;
  }
  static eng::Transform* TopAt(eng::Vector2 at) {
    eng::Graphic* top = eng::UIRaycaster::Raycast(at);
    return top ? top->transform() : nullptr;
  }
  // The settings pop-up opened by the level's settings button, and its Colour-blind row.
  VelkGames::Settings::SettingsSwitch* OpenColourBlindRow() {
    // The level's own settings button (the main menu has one too, hidden).
    VelkGames::Settings::SettingsPanel* panel = nullptr;
    for (auto* each : eng::FindObjectsOfType<VelkGames::Settings::SettingsPanel>())
      if (each->gameObject()->activeInHierarchy()) panel = each;
    EXPECT_NE(panel, nullptr);
    if (!panel) return nullptr;
    const eng::Vector2 at = ScreenPointOf(*panel->gameObject());
    // The opening screen fades out over the first level's start.
    auto onButton = [&] {
      for (eng::Transform* t = TopAt(at); t; t = t->parent())
        if (t == panel->transform()) return true;
      return false;
    };
    EXPECT_TRUE(engine.RunUntil(onButton, 600)) << "the settings button never came up on top";
    Touch(at);
    engine.RunFrames(30);
    auto* popUp = Velk::GetSystem<VelkGames::Systems::PopUp::PopUpSystem>()->Get<VelkGames::Settings::SettingsPopUp>();
    EXPECT_NE(popUp, nullptr);
    if (!popUp) return nullptr;
    for (auto& row : popUp->extraSwitches)
      if (row.logMessage.rfind("Colour-blind", 0) == 0) return &row;
    ADD_FAILURE() << "no Colour-blind row";
    return nullptr;
  }
  std::string SavedText() const {
    std::ifstream in(persistent.path() / "Save.dat");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(ColourBlindSwitchTest, ATapOnTheRowFlipsTheSwitchAndThePauseSavesIt) {
  WriteTwoTapCatalogue(3);
  Start();
  RunUntilLevelShown();
  auto* colourBlind = Velk::FindRegistered<ColourBlindSystem>();
  ASSERT_NE(colourBlind, nullptr);
  EXPECT_FALSE(colourBlind->PatternsOn()) << "off for a new player";

  auto* row = OpenColourBlindRow();
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->toggle->isOn());
  Touch(ScreenPointOf(*row->toggle->gameObject()));
  EXPECT_TRUE(colourBlind->PatternsOn());

  backend.InjectPause(true);
  engine.Frame();
  EXPECT_THAT(SavedText(), ::testing::HasSubstr(std::string("\"") + ColourBlindSystem::PATTERNS_KEY + "\":true"));
}

TEST_F(ColourBlindSwitchTest, TheSavedSwitchIsOnAtTheNextStart) {
  WriteTwoTapCatalogue(3);
  Write(persistent.path() / "Save.dat", std::string("{\"") + ColourBlindSystem::PATTERNS_KEY + "\":true}");
  Start();
  RunUntilLevelShown();
  auto* colourBlind = Velk::FindRegistered<ColourBlindSystem>();
  ASSERT_NE(colourBlind, nullptr);
  EXPECT_TRUE(colourBlind->PatternsOn());
  auto* row = OpenColourBlindRow();
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->toggle->isOn()) << "the pop-up shows the switch as it stands";
}

}  // namespace
}  // namespace e2e_test
