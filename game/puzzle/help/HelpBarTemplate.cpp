#include "game/puzzle/help/HelpBarTemplate.h"

#include "engine/ui/ReservedArea.h"
#include "game/puzzle/help/GuidedTaps.h"
#include "game/puzzle/help/HintAssist.h"
#include "game/puzzle/help/MoveHand.h"
#include "game/puzzle/help/UndoAssist.h"
#include "game/ui/screens/templates/ScreenParts.h"
#include "game/ui/screens/templates/UiKit.h"
#include "game/ui/screens/templates/UiLook.h"

namespace VelkGames::Tavron::Help {

namespace Kit = UI::Kit;
namespace Look = UI::Look;

namespace {

constexpr float BAR_HEIGHT = 170;
constexpr eng::Vector2 BUTTON_SIZE{300, 130};

void BuildHelpBar(eng::GameObject& root) {
  Kit::SceneCanvas(root, Look::ORDER_HUD);
  eng::GameObject& content = UI::Templates::Parts::SafeAreaPanel(root);
  eng::GameObject& bar = Kit::Child(content, "HelpBar");
  Kit::Place(bar, Kit::BOTTOM, {0, 30}, {1000, BAR_HEIGHT}, {0.5f, 0});
  // The board is framed above the bar.
  bar.AddComponent<eng::ReservedArea>();

  eng::Button& undo = Kit::PillButton(bar, "UndoButton", "Undo", {0.5f, 0.5f}, {-170, 10}, BUTTON_SIZE, Look::PANEL,
                                      Look::ACCENT);
  auto* assist = undo.gameObject()->AddComponent<UndoAssist>();
  assist->priceLabel = &Kit::TextAt(bar, "UndoPrice", "", Look::TEXT_CAPTION, Look::INK, {-170, -70}, {300, 40});

  eng::Button& hint = Kit::PillButton(bar, "HintButton", "Hint", {0.5f, 0.5f}, {170, 10}, BUTTON_SIZE, Look::PANEL,
                                      Look::ACCENT);
  auto* hints = hint.gameObject()->AddComponent<HintAssist>();
  hints->priceLabel = &Kit::TextAt(bar, "HintPrice", "", Look::TEXT_CAPTION, Look::INK, {170, -70}, {300, 40});
  hints->undo = assist;
  // One tap hand shows the hint's move and the teaching levels' guided moves.
  auto* hand = root.AddComponent<MoveHand>();
  hints->hand = hand;
  root.AddComponent<GuidedTaps>()->hand = hand;
}

}  // namespace

eng::Prefab HelpBarTemplate() { return {"HelpBar", BuildHelpBar}; }

}  // namespace VelkGames::Tavron::Help
