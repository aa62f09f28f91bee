/*
 * Answers questions about the running game without keeping state: each call looks up the systems
 * or scene objects again, so an answer holds for the moment it is asked. A missing system, window
 * or object becomes null, zero, an empty string or no point, which lets callers poll while scenes
 * load. The button queries all end in ClickPoint(), which gives a point only where a click would
 * really reach the button.
 */
#include "apps/tavron/LiveGame.h"

#include "engine/core/Find.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRaycaster.h"
#include "game/feedback/CameraSystem.h"
#include "game/flow/levels/LevelData.h"
#include "game/flow/levels/LevelSystem.h"
#include "game/flow/scenes/LoadingWindow.h"
#include "game/flow/states/GameStateSystem.h"
#include "game/framework/Velk.h"
#include "game/publishing/ads/TestAdScreen.h"
#include "game/publishing/rateus/RatingDialog.h"
#include "game/puzzle/LevelHandler.h"
#include "game/puzzle/help/HintAssist.h"
#include "game/puzzle/input/InputHandler.h"
#include "game/ui/screens/popups/SettingsPanel.h"
#include "game/ui/screens/windows/GameWonWindow.h"
#include "game/ui/windows/WindowSystem.h"

namespace tavron {

namespace {

using VelkGames::Systems::Velk;
using VelkGames::Systems::GameStates::GameStateSystem;
using VelkGames::Systems::Levels::LevelSystem;
using VelkGames::Systems::Windows::WindowSystem;

LevelSystem* Levels() { return Velk::FindRegistered<LevelSystem>(); }
GameStateSystem* States() { return Velk::FindRegistered<GameStateSystem>(); }
WindowSystem* Windows() { return Velk::FindRegistered<WindowSystem>(); }

// The ancestor itself counts as within, and a null object gives false.
bool Within(const eng::GameObject* object, const eng::GameObject& ancestor) {
  for (; object; object = object->parent())
    if (object == &ancestor) return true;
  return false;
}

}  // namespace

eng::GameObject* LiveGame::Board() {
  auto* handler = eng::FindObjectOfType<VelkGames::Tavron::LevelHandler>();
  return handler ? handler->gameObject() : nullptr;
}

bool LiveGame::LevelShown() {
  WindowSystem* windows = Windows();
  auto* loading = windows ? windows->Get<VelkGames::Systems::Scenes::LoadingWindow>() : nullptr;
  // A loading window that cannot be found means not shown, so a player keeps waiting while the
  // interface is still being set up.
  if (!Board() || !loading) return false;
  const eng::CanvasGroup* group = loading->Group();
  // The window must have finished fading both ways and its group must let touches through; a
  // window without a group counts as not blocking.
  return !loading->IsAppearing() && !loading->IsDisappearing() && !(group && group->blocksRaycasts());
}

eng::Camera* LiveGame::MainCamera() {
  auto* cameras = Velk::FindRegistered<VelkGames::Systems::Cameras::CameraSystem>();
  return cameras ? cameras->MainCamera() : nullptr;
}

VelkGames::Tavron::Screws::Screw* LiveGame::LiftedScrew() {
  auto* input = eng::FindObjectOfType<VelkGames::Tavron::Inputts::InputHandler>();
  return input ? input->ActiveScrew() : nullptr;
}

int LiveGame::CatalogueSize() {
  LevelSystem* levels = Levels();
  return levels && levels->AllLevels() ? static_cast<int>(levels->AllLevels()->Levels.size()) : 0;
}

int LiveGame::LevelNumber() {
  LevelSystem* levels = Levels();
  return levels ? levels->CurrentLevelNumber() : 0;
}

std::string LiveGame::LevelId() {
  LevelSystem* levels = Levels();
  return levels && levels->CurrentLevel() ? levels->CurrentLevel()->ID() : "";
}

double LiveGame::LevelDuration() {
  LevelSystem* levels = Levels();
  // A current level of another type fails the cast and reads as having no limit.
  const auto* level = levels ? dynamic_cast<const VelkGames::Systems::Levels::Data::LevelData*>(levels->CurrentLevel().get())
                             : nullptr;
  return level ? level->levelDuration : 0;
}

int LiveGame::GamesWon() {
  GameStateSystem* states = States();
  return states ? states->GamesWon() : 0;
}

int LiveGame::GamesFailed() {
  GameStateSystem* states = States();
  return states ? states->GamesFailed() : 0;
}

std::optional<VelkGames::MatchGame::Commons::GameEndType> LiveGame::LastEnd() {
  GameStateSystem* states = States();
  // Without end data there is no value, which callers can tell apart from a real end.
  const auto* end = states ? states->GameEndData() : nullptr;
  if (!end) return std::nullopt;
  return end->GameEndType;
}

std::optional<eng::Vector2> LiveGame::NextButtonPoint() {
  using VelkGames::Systems::Windows::MainUIWindows::GameWonWindow;
  WindowSystem* windows = Windows();
  GameWonWindow* won = windows ? windows->Get<GameWonWindow>() : nullptr;
  eng::Button* button = won ? won->_NextButtonImage.get() : nullptr;
  return ClickPoint(button);
}

std::optional<eng::Vector2> LiveGame::OfferButtonPoint() {
  using VelkGames::Systems::Windows::MainUIWindows::GameWonWindow;
  WindowSystem* windows = Windows();
  GameWonWindow* won = windows ? windows->Get<GameWonWindow>() : nullptr;
  return ClickPoint(won ? won->_offerButton.get() : nullptr);
}

std::optional<eng::Vector2> LiveGame::SettingsButtonPoint() {
  // There may be several panels, so the first whose button can take a click wins. A panel without
  // a button is passed over, because ClickPoint() accepts null.
  for (auto* panel : eng::FindObjectsOfType<VelkGames::Settings::SettingsPanel>())
    if (auto point = ClickPoint(panel->GetComponent<eng::Button>())) return point;
  return std::nullopt;
}

std::optional<eng::Vector2> LiveGame::HintButtonPoint() {
  for (auto* hint : eng::FindObjectsOfType<VelkGames::Tavron::Help::HintAssist>())
    if (auto point = ClickPoint(hint->GetComponent<eng::Button>())) return point;
  return std::nullopt;
}

// Looks at ads before the rating dialog. An ad whose close button takes no click yet gives no
// point, and the search goes on to the dialog.
std::optional<eng::Vector2> LiveGame::DismissPoint() {
  for (auto* ad : eng::FindObjectsOfType<VelkGames::Systems::Framework::TestAdScreen>())
    if (auto point = ClickPoint(ad->closeButton.get())) return point;
  if (auto* dialog = VelkGames::RateUs::RatingDialog::Current()) return ClickPoint(dialog->laterButton.get());
  return std::nullopt;
}

// Turns a button into a screen point in three steps: it must be active and interactable, its
// middle must map to the screen, and a raycast there must hit it. Failing any step gives no point,
// so callers simply ask again next frame.
std::optional<eng::Vector2> LiveGame::ClickPoint(eng::Button* button) {
  if (!button || !button->gameObject()->activeInHierarchy() || !button->IsInteractable()) return std::nullopt;
  eng::GameObject& object = *button->gameObject();
  eng::Canvas* canvas = eng::Canvas::Of(object);
  const auto corners = eng::RectTransform::Of(object).GetWorldCorners();
  eng::Vector2 screen{0};
  // Corners 0 and 2 are diagonal, so their average is the middle: (100, 40) and (300, 100) give
  // (200, 70).
  if (!canvas || !canvas->WorldToScreen((corners[0] + corners[2]) * 0.5f, screen)) return std::nullopt;
  // Only a point where the button itself would catch the finger (nothing laid over it).
  eng::Graphic* top = eng::UIRaycaster::Raycast(screen);
  // The graphic hit may be a child of the button, such as its label, so its parents are searched
  // instead of comparing the two objects directly.
  if (!top || !Within(top->gameObject(), object)) return std::nullopt;
  return screen;
}

bool LiveGame::InterfaceCovers(eng::Vector2 screen) { return eng::UIRaycaster::IsPointerOverUI(screen); }

}  // namespace tavron
