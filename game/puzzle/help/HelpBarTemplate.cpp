#include "game/puzzle/help/HelpBarTemplate.h"

#include "engine/ui/ReservedArea.h"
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
}

}  // namespace

eng::Prefab HelpBarTemplate() { return {"HelpBar", BuildHelpBar}; }

}  // namespace VelkGames::Tavron::Help
