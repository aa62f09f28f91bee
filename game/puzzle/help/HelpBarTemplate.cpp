#include "game/puzzle/help/HelpBarTemplate.h"

#include "engine/ui/ReservedArea.h"
#include "game/puzzle/help/HintAssist.h"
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
constexpr float HINT_RING_SIZE = 150;

// A ring that does not catch touches, so the tap it invites reaches the board beneath.
eng::GameObject* HintRing(eng::GameObject& canvas, const char* name, const char* number) {
  eng::GameObject& ring = Kit::Child(canvas, name);
  Kit::Place(ring, Kit::CENTER, {0, 0}, {HINT_RING_SIZE, HINT_RING_SIZE});
  Kit::Picture(ring, "Ring", "ring", Look::ACCENT, {0, 0}, {HINT_RING_SIZE, HINT_RING_SIZE});
  Kit::TextAt(ring, "Number", number, Look::TEXT_CAPTION, Look::ACCENT, {HINT_RING_SIZE * 0.45f, HINT_RING_SIZE * 0.45f},
              {60, 50}, true);
  ring.SetActive(false);
  return &ring;
}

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
  // The rings over the board live on the canvas itself, placed over the holes' screen points.
  hints->liftMark = HintRing(root, "HintLift", "1");
  hints->driveMark = HintRing(root, "HintDrive", "2");
}

}  // namespace

eng::Prefab HelpBarTemplate() { return {"HelpBar", BuildHelpBar}; }

}  // namespace VelkGames::Tavron::Help
