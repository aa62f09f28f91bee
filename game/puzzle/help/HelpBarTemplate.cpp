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

constexpr float BAR_HEIGHT = 190;
constexpr eng::Vector2 BUTTON_SIZE{300, 130};
constexpr eng::Vector2 BUTTON_AT{170, -14};  // the hint's; the undo's is its mirror image
// The price rides on the button's upper corner as a small pill of its own: under the button
// it would sit on the dark backdrop at the screen's very edge, where it is hard to read and,
// at some window shapes, cut off. The bar is tall enough to hold it, so the board is framed
// clear of it too.
constexpr eng::Vector2 PRICE_SIZE{170, 56};
constexpr eng::Vector2 PRICE_AT{BUTTON_SIZE.x / 2 - PRICE_SIZE.x / 2 + 20, BUTTON_SIZE.y / 2 + 6};

// The price pill on `button`'s upper right corner; returns its caption.
eng::Text& PriceTag(eng::Button& button, const char* name) {
  eng::GameObject& tag = Kit::Child(*button.gameObject(), name);
  Kit::Place(tag, Kit::CENTER, PRICE_AT, PRICE_SIZE);
  Kit::Picture(tag, "Face", "pill", Look::ACCENT, {0, 0}, PRICE_SIZE);
  return Kit::TextAt(tag, "Caption", "", Look::TEXT_CAPTION - 4, Look::ON_ACCENT, {0, 0},
                     {PRICE_SIZE.x - 16, PRICE_SIZE.y - 6}, true);
}

void BuildHelpBar(eng::GameObject& root) {
  Kit::SceneCanvas(root, Look::ORDER_HUD);
  eng::GameObject& content = UI::Templates::Parts::SafeAreaPanel(root);
  eng::GameObject& bar = Kit::Child(content, "HelpBar");
  Kit::Place(bar, Kit::BOTTOM, {0, 30}, {1000, BAR_HEIGHT}, {0.5f, 0});
  // The board is framed above the bar.
  bar.AddComponent<eng::ReservedArea>();

  eng::Button& undo = Kit::PillButton(bar, "UndoButton", "Undo", {0.5f, 0.5f}, {-BUTTON_AT.x, BUTTON_AT.y}, BUTTON_SIZE,
                                      Look::PANEL, Look::ACCENT);
  auto* assist = undo.gameObject()->AddComponent<UndoAssist>();
  assist->priceLabel = &PriceTag(undo, "UndoPrice");

  eng::Button& hint =
      Kit::PillButton(bar, "HintButton", "Hint", {0.5f, 0.5f}, BUTTON_AT, BUTTON_SIZE, Look::PANEL, Look::ACCENT);
  auto* hints = hint.gameObject()->AddComponent<HintAssist>();
  hints->priceLabel = &PriceTag(hint, "HintPrice");
  hints->undo = assist;
  // One tap hand shows the hint's move and the teaching levels' guided moves.
  auto* hand = root.AddComponent<MoveHand>();
  hints->hand = hand;
  root.AddComponent<GuidedTaps>()->hand = hand;
}

}  // namespace

eng::Prefab HelpBarTemplate() { return {"HelpBar", BuildHelpBar}; }

}  // namespace VelkGames::Tavron::Help
