/*
 * Builds the in-play panels from code: each builder places its objects under a root, adds the
 * component that runs the panel and hands that component the texts and images it will change. The
 * level HUD and the coin HUD set up a canvas and a safe area of their own, while the combo and
 * star panels are placed straight on their root. Builders set only starting looks; the components
 * take over from there. The template functions at the end pair a name with a builder.
 */
#include "game/scoring/HudTemplates.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ReservedArea.h"
#include "game/economy/CurrencyPanelHandler.h"
#include "game/scoring/ComboPanel.h"
#include "game/scoring/DifficultyLabel.h"
#include "game/scoring/PlateProgressBar.h"
#include "game/scoring/VelkConstants.h"
#include "game/scoring/StarPanel.h"
#include "game/scoring/TimePanel.h"
#include "game/ui/screens/templates/PopUpTemplates.h"
#include "game/ui/screens/templates/ScreenParts.h"
#include "game/ui/screens/templates/UiKit.h"
#include "game/ui/screens/templates/UiLook.h"
#include "game/ui/screens/widgets/LevelPanel.h"
#include "game/ui/screens/widgets/RestartButton.h"

namespace VelkGames::UI::Templates {

namespace {

// Shared by the bar, its panels and the restart button, and used to place what hangs below the
// bar. The combo and star panels have fixed offsets instead, so they do not follow a change made
// here.
constexpr float BAR_HEIGHT = 150;
// The settings button's centre is this far from the left. Its height comes out as -40 - 150 - 30 -
// 60 = -280, which puts its top edge at -220, 30 under the bar.
constexpr float SETTINGS_X = 120;
constexpr float SETTINGS_SIZE = 120;

// A white pill with a shadow under it, as a child of `parent`; content goes inside.
eng::GameObject& PillPanel(eng::GameObject& parent, const char* name, const eng::Vector2& anchor,
                           const eng::Vector2& position, const eng::Vector2& size) {
  eng::GameObject& holder = Kit::Child(parent, name);
  Kit::Place(holder, anchor, position, size);
  Kit::Shadow(holder, "pill", {0, 0}, size);
  Kit::Picture(holder, "Face", "pill", Look::PANEL, {0, 0}, size);
  return holder;
}

// Returns the component because AddTimePanel has to hand it to the clock.
Level::RestartButton& AddRestartButton(eng::GameObject& bar) {
  eng::Button& button = Kit::RoundButton(bar, "RestartButton", "\u21BB", {0, 0.5f}, {80, 0}, BAR_HEIGHT, Look::PANEL,
                                         Look::ACCENT);
  auto* restart = button.gameObject()->AddComponent<Level::RestartButton>();
  // Shown with the level clock once a level has loaded.
  button.gameObject()->SetActive(false);
  return *restart;
}

// Under the level panel, in the band the coin panel keeps clear of the board.
void AddDifficultyLabel(eng::GameObject& panel) {
  const eng::Vector2 size{230, 64};
  eng::GameObject& holder = Kit::Child(panel, "DifficultyLabel");
  // Measured from the panel's centre: -75 - 16 - 32 = -123, so the label's top edge is 16 under
  // the panel's bottom edge.
  Kit::Place(holder, Kit::CENTER, {0, -BAR_HEIGHT / 2 - 16 - size.y / 2}, size);
  auto* label = holder.AddComponent<Level::DifficultyLabel>();
  label->group = holder.AddComponent<eng::CanvasGroup>();
  label->group->setAlpha(0);  // until a level with a figure has loaded
  Kit::Shadow(holder, "pill", {0, 0}, size);
  // The accent colour is a starting value; DifficultyLabel sets the band's colour when a level
  // with a figure loads.
  label->badge = &Kit::Picture(holder, "Badge", "pill", Look::ACCENT, {0, 0}, size);
  label->labelText = &Kit::TextAt(holder, "Label", "", 32, Look::ON_ACCENT, {0, 0}, {size.x - 20, size.y - 8}, true);
}

void AddLevelPanel(eng::GameObject& bar) {
  // The parts share out the width of 340: the two circles cover -152 to -48 and 48 to 152, and the
  // connector covers -45 to 45 between them. Resizing one part means moving the others.
  eng::GameObject& panel = PillPanel(bar, "LevelPanel", Kit::CENTER, {0, 0}, {340, BAR_HEIGHT});
  auto* levelPanel = panel.AddComponent<Level::LevelPanel>();
  Kit::Picture(panel, "Connector", "pill", Look::ACCENT_SOFT, {0, -18}, {90, 14});
  // Same place and size as the connector, so a full bar covers it exactly. PlateProgressBar sets
  // the filled share: with 3 of 12 plates gone it is 0.25.
  eng::Image& fill = Kit::Picture(panel, "ConnectorFill", "pill", Look::ACCENT, {0, -18}, {90, 14});
  fill.setType(eng::ImageType::Filled);
  fill.setFillMethod(eng::FillMethod::Horizontal);
  fill.setFillAmount(0);
  panel.AddComponent<Level::PlateProgressBar>()->fillImage = &fill;
  Kit::TextAt(panel, "Caption", "LEVEL", 26, Look::INK_SOFT, {0, 30}, {120, 40}, true);
  Kit::Picture(panel, "Current", "circle", Look::ACCENT, {-100, 0}, {104, 104});
  levelPanel->levelText = &Kit::TextAt(panel, "LevelText", "", 50, Look::ON_ACCENT, {-100, 0}, {104, 80}, true);
  Kit::Picture(panel, "Next", "circle", Look::ACCENT_SOFT, {100, 0}, {104, 104});
  levelPanel->levelNextText = &Kit::TextAt(panel, "LevelNextText", "", 50, Look::ACCENT, {100, 0}, {104, 80}, true);
  AddDifficultyLabel(panel);
}

void AddTimePanel(eng::GameObject& bar, Level::RestartButton& restart) {
  eng::GameObject& panel = PillPanel(bar, "TimePanel", {1, 0.5f}, {-150, 0}, {300, BAR_HEIGHT});
  // Hidden until a level has loaded and set the clock.
  panel.AddComponent<eng::CanvasGroup>()->setAlpha(0);
  auto* clock = panel.AddComponent<MatchGame::UI::TimePanel>();
  Kit::ClockIcon(panel, "Clock", {-98, 0}, 60, Look::ACCENT);
  clock->timeText = &Kit::TextAt(panel, "TimeText", "00:00", 52, Look::INK, {38, 0}, {190, 90}, true);
  clock->restartButton = &restart;
}

void BuildLevelHud(eng::GameObject& root) {
  Kit::SceneCanvas(root, Look::ORDER_HUD);
  eng::GameObject& content = Parts::SafeAreaPanel(root);
  eng::GameObject& bar = Kit::Child(content, "TopBar");
  // The last argument hangs the bar by its top edge, so -40 is the gap above it and its bottom
  // edge lies at -190.
  Kit::Place(bar, Kit::TOP, {0, -40}, {1000, BAR_HEIGHT}, {0.5f, 1});
  // The board is framed below the bar.
  bar.AddComponent<eng::ReservedArea>();
  // Made first, since the time panel needs a reference to it.
  Level::RestartButton& restart = AddRestartButton(bar);
  AddLevelPanel(bar);
  AddTimePanel(bar, restart);
  // Under the restart button, on the side away from the coins.
  UI::Templates::SettingsButton(content, Kit::TOP_LEFT, {SETTINGS_X, -40 - BAR_HEIGHT - 30 - SETTINGS_SIZE / 2});
}

void BuildCoinHud(eng::GameObject& root) {
  Kit::SceneCanvas(root, Look::ORDER_COINS);
  eng::GameObject& content = Parts::SafeAreaPanel(root);
  // The height goes into the position below: -40 - 150 - 30 - 55 = -275, so the panel's top edge
  // is at -220, level with the settings button.
  const eng::Vector2 size{300, 110};
  eng::GameObject& panel = PillPanel(content, "CoinPanel", {1, 1}, {-190, -40 - BAR_HEIGHT - 30 - size.y / 2}, size);
  // Under the top bar, over the board's top row: the board is framed below it too.
  panel.AddComponent<eng::ReservedArea>();
  auto* coins = panel.AddComponent<VelkGames::UI::Currency::CurrencyPanelHandler>();
  coins->currencyKey = Constants::VelkConstants::GOLD_CURRENCY;
  coins->currencyImage = &Kit::Picture(panel, "CoinIcon", "coin", Look::GOLD, {-92, 0}, {84, 84});
  coins->currencyText = &Kit::TextAt(panel, "CoinText", "0", 54, Look::INK, {40, 0}, {180, 90}, true);
}

void BuildComboPanel(eng::GameObject& root) {
  // No canvas is made here, so the panel has to be put under one. Hung by its top edge at -220 and
  // 120 high, it ends at -340, which leaves 20 before the star panel at -360.
  Kit::Place(root, Kit::TOP, {0, -220}, {240, 120}, {0.5f, 1});
  auto* combo = root.AddComponent<MatchGame::UI::ComboPanel>();
  Kit::Shadow(root, "rounded:40", {0, 0}, {240, 120});
  Kit::Picture(root, "Face", "rounded:40", Look::PANEL, {0, 0}, {240, 120});
  // Starts as "x1" to match the value the combo resets to.
  combo->multiplierText = &Kit::TextAt(root, "Multiplier", "x1", 56, Look::ACCENT, {0, 16}, {220, 70}, true);
  Kit::Picture(root, "Track", "pill", Look::ACCENT_SOFT, {0, -34}, {180, 14});
  // Laid exactly over the track, so the unfilled part shows the track's softer colour.
  eng::Image& fill = Kit::Picture(root, "Fill", "pill", Look::ACCENT, {0, -34}, {180, 14});
  fill.setType(eng::ImageType::Filled);
  fill.setFillMethod(eng::FillMethod::Horizontal);
  combo->fillImage = &fill;
}

void BuildStarPanel(eng::GameObject& root) {
  Kit::Place(root, Kit::TOP, {0, -360}, {260, 110}, {0.5f, 1});
  auto* stars = root.AddComponent<MatchGame::UI::StarPanel>();
  Kit::Shadow(root, "pill", {0, 0}, {260, 110});
  Kit::Picture(root, "Face", "pill", Look::PANEL, {0, 0}, {260, 110});
  eng::Image& icon = Kit::Picture(root, "StarIcon", "circle", Look::WARM, {-80, 0}, {80, 80});
  // A child of the icon, so the star sign moves and scales with the circle.
  Kit::TextAt(*icon.gameObject(), "Star", "\u2605", 56, eng::Color::White(), {0, 0}, {80, 80}, true);
  stars->starIcon = &icon;
  // The same sprite name as the icon's; StarPanel passes it on as the picture that flies.
  stars->starIconSprite = "circle";
  stars->starCountText = &Kit::TextAt(root, "StarCount", "0", 52, Look::INK, {40, 0}, {150, 80}, true);
}

}  // namespace

eng::Prefab LevelHudTemplate() { return {"LevelHud", BuildLevelHud}; }
eng::Prefab CoinHudTemplate() { return {"CoinHud", BuildCoinHud}; }
eng::Prefab ComboPanelTemplate() { return {"ComboPanel", BuildComboPanel}; }
eng::Prefab StarPanelTemplate() { return {"StarPanel", BuildStarPanel}; }

}  // namespace VelkGames::UI::Templates
