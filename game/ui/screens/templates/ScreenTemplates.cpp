/*
 * Builds the game's screens in code as trees of interface elements, with one build function per
 * screen. A build function adds the canvas and the screen's component to the root it is given,
 * then creates the children and stores pointers to those the component works with in its fields.
 * Children are drawn in the order they are created, so backdrops come first and covers last. The
 * template functions at the end only pair a name with a build function, and WindowTemplates()
 * gathers the four state screens.
 */
#include "game/ui/screens/templates/ScreenTemplates.h"

#include <functional>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/ui/screens/templates/PopUpTemplates.h"
#include "game/ui/screens/templates/ScreenParts.h"
#include "game/ui/screens/templates/UiKit.h"
#include "game/ui/screens/templates/UiLook.h"
#include "game/ui/screens/widgets/ConfettiBurst.h"
#include "game/ui/screens/widgets/FingerCursor.h"
#include "game/ui/screens/widgets/FingerCursorController.h"
#include "game/ui/screens/widgets/GameOpenLoading.h"
#include "game/ui/screens/widgets/LevelsUnavailableNotice.h"
#include "game/ui/screens/widgets/NonMainSceneCanvas.h"
#include "game/ui/screens/widgets/PlayButton.h"
#include "game/ui/screens/windows/GameFailedWindow.h"
#include "game/ui/screens/windows/GamePlayWindow.h"
#include "game/ui/screens/windows/GameWonWindow.h"
#include "game/ui/screens/windows/MainMenuWindow.h"
#include "game/ui/screens/windows/StaticMainCanvas.h"
#include "game/ui/screens/windows/ToastMessageWindow.h"

namespace VelkGames::UI::Templates {

using namespace Systems::Windows::MainUIWindows;
using Systems::Windows::WindowTemplate;

namespace {

// Positions are offsets from the centre of the safe area, with y growing upwards, and the rows are
// spaced by hand. The card covers y -110 to 390, the reward line -285 to -165, the main button
// -515 to -345 and the offer -680 to -560, which leaves gaps of 55, 60 and 45. Changing one of
// them means checking its neighbours.
constexpr eng::Vector2 CARD_POSITION{0, 140};
constexpr eng::Vector2 CARD_SIZE{880, 500};
constexpr float BADGE_Y = 250;  // sits on the card's top edge
constexpr float BADGE_DIAMETER = 250;
constexpr eng::Vector2 MAIN_BUTTON_POSITION{0, -430};
constexpr eng::Vector2 MAIN_BUTTON_SIZE{640, 170};
constexpr eng::Vector2 REWARD_POSITION{0, -225};
constexpr eng::Vector2 REWARD_SIZE{380, 120};
constexpr eng::Vector2 OFFER_POSITION{0, -620};
constexpr eng::Vector2 OFFER_SIZE{700, 120};

// A window's root: its own canvas, drawn in front of the interface camera, and the window.
// Windows stay active at start: the state screens are made from their templates when their
// state begins and shown at once, and the windows placed in the interface scene draw
// nothing until they are used.
template <class W>
W& WindowRoot(eng::GameObject& root, int sortingOrder) {
  // The canvas itself starts in overlay mode, as ScreenCanvas sets it; the camera mode below is
  // only recorded on the window here.
  Kit::ScreenCanvas(root, sortingOrder);
  auto* window = root.AddComponent<W>();
  window->isActiveAtStart = true;
  window->cameraRenderMode = eng::RenderMode::ScreenSpaceCamera;
  return *window;
}

// A window placed in the interface scene rather than made by the window system.
template <class W>
W& SceneWindowRoot(eng::GameObject& root, int sortingOrder) {
  W& window = WindowRoot<W>(root, sortingOrder);
  root.AddComponent<NonMainScene::NonMainSceneCanvas>();
  return window;
}

// A dark full-screen backdrop that keeps touches off the board; it starts transparent.
eng::Image& Backdrop(eng::GameObject& root) {
  eng::GameObject& element = Kit::Child(root, "Background");
  Kit::Stretch(element);
  eng::Color color = Look::BACKDROP;
  // Works on a copy, so Look::BACKDROP keeps its own alpha. The callers store the image in
  // _bgImage for the window to fade.
  color.a = 0;
  return Kit::Paint(element, "", color, true);
}

// Puts one alpha over everything in the safe area, so card and buttons can fade together. At 0
// they stay invisible until the group is raised.
eng::CanvasGroup& ContentGroup(eng::GameObject& safeArea) {
  auto* group = safeArea.AddComponent<eng::CanvasGroup>();
  group->setAlpha(0);
  return *group;
}

void BuildMainMenu(eng::GameObject& root) {
  WindowRoot<MainMenuWindow>(root, Look::ORDER_MAIN_MENU);
  eng::GameObject& background = Kit::Child(root, "Background");
  Kit::Stretch(background);
  Kit::Paint(background, "", Look::BACKGROUND, true);
  eng::GameObject& content = Parts::SafeAreaPanel(root);
  Parts::GameLogo(content, {0, 260});
  eng::Button& play = Kit::PillButton(content, "PlayButton", "Play", Kit::CENTER, MAIN_BUTTON_POSITION,
                                      {560, 180}, Look::ACCENT, Look::ON_ACCENT);
  play.gameObject()->AddComponent<Level::PlayButton>();
  SettingsButton(content, Kit::TOP_RIGHT, {-110, -110});
}

void BuildGamePlay(eng::GameObject& root) {
  // Nothing drawn: the board and the level's panels stay in reach of the finger.
  WindowRoot<GamePlayWindow>(root, Look::ORDER_PLAY);
}

// The root gets three layers in drawing order: backdrop, safe-area content, confetti. The backdrop
// and the confetti hang on the root, not in the content, so they cover the whole screen and the
// content group's alpha does not touch them.
void BuildGameWon(eng::GameObject& root) {
  auto& window = WindowRoot<GameWonWindow>(root, Look::ORDER_RESULT);
  window._bgImage = &Backdrop(root);
  eng::GameObject& content = Parts::SafeAreaPanel(root);
  window._safeAreaCanvasGroup = &ContentGroup(content);

  // A holder without a picture of its own for the card, the badge and the reward line. Moving or
  // scaling it through _youWonImage carries all three along.
  eng::GameObject& title = Kit::Child(content, "YouWon");
  Kit::Place(title, Kit::CENTER, CARD_POSITION, CARD_SIZE);
  eng::GameObject& card = Kit::Card(title, "Card", {0, 0}, CARD_SIZE);
  Parts::HeadingAndMessage(card, "Level complete!", "Every plate is off the board.", -30);
  // Created after the card so that it is drawn over it. With a diameter of 250 centred on the top
  // edge at y 250, it reaches from 125 to 375, half on the card and half above.
  eng::GameObject& badge = Parts::Badge(title, "Badge", {0, BADGE_Y}, BADGE_DIAMETER, Look::SUCCESS);
  Kit::Label(badge, "\u2713", 130, eng::Color::White(), true);
  window._youWonImage = &title;

  window._NextButtonImage = &Kit::PillButton(content, "NextButton", "Next level", Kit::CENTER, MAIN_BUTTON_POSITION,
                                             MAIN_BUTTON_SIZE, Look::ACCENT, Look::ON_ACCENT);

  // Between the card and the button: what the level paid, by a coin.
  eng::GameObject& reward = Kit::Child(title, "Reward");
  // REWARD_POSITION is measured from the content's centre, but the parent stands at CARD_POSITION,
  // so that offset is taken off: {0, -225} minus {0, 140} gives {0, -365}.
  Kit::Place(reward, Kit::CENTER, REWARD_POSITION - CARD_POSITION, REWARD_SIZE);
  Kit::Shadow(reward, "pill", {0, 0}, REWARD_SIZE);
  Kit::Picture(reward, "Face", "pill", Look::PANEL, {0, 0}, REWARD_SIZE);
  Kit::Picture(reward, "CoinIcon", "coin", Look::GOLD, {-90, 0}, {90, 90});
  window._rewardText = &Kit::TextAt(reward, "Amount", "", 64, Look::INK, {45, 0}, {200, 90}, true);
  reward.SetActive(false);
  window._rewardLine = &reward;

  // Under the next button: an offer someone may make for this win (an ad for coins).
  eng::Button& offer = Kit::PillButton(content, "OfferButton", "", Kit::CENTER, OFFER_POSITION, OFFER_SIZE, Look::GOLD,
                                       Look::INK);
  window._offerButton = &offer;
  // The label sits two levels down, under the button's face. Passing true includes inactive
  // objects, so the search does not depend on whether the offer is already hidden.
  window._offerText = offer.gameObject()->GetComponentInChildren<eng::Text>(true);
  if (window._offerText) window._offerText->setFontSize(Look::TEXT_CAPTION + 8);
  offer.gameObject()->SetActive(false);

  // Over the card, falling past it; the pieces never catch a finger.
  eng::GameObject& confetti = Kit::Child(root, "Confetti");
  Kit::Stretch(confetti);
  // The origin is at y 140 + 250 = 390, the badge's centre as measured from the middle of the
  // content.
  confetti.AddComponent<Effects::ConfettiBurst>()->origin = {0, CARD_POSITION.y + BADGE_Y};
  window._confettiParent = &confetti;
}

// One of the failed screen's two messages: its texts on the card and a badge over it, which
// `decorate` fills with a symbol.
eng::GameObject& FailureMessage(eng::GameObject& info, const char* name, const eng::Color& badgeColor,
                                const std::string& heading, const std::string& message,
                                const std::function<void(eng::GameObject& badge)>& decorate) {
  // Stretched over the whole card, so the two messages lie exactly on top of each other and only
  // one of them may be active at a time.
  eng::GameObject& holder = Kit::Child(info, name);
  Kit::Stretch(holder);
  Parts::HeadingAndMessage(holder, heading, message, -30);
  decorate(Parts::Badge(holder, "Badge", {0, BADGE_Y}, BADGE_DIAMETER, badgeColor));
  return holder;
}

void BuildGameFailed(eng::GameObject& root) {
  auto& window = WindowRoot<GameFailedWindow>(root, Look::ORDER_RESULT);
  window._bgImage = &Backdrop(root);
  eng::GameObject& content = Parts::SafeAreaPanel(root);
  window._safeAreaCanvasGroup = &ContentGroup(content);

  eng::GameObject& info = Kit::Child(content, "Info");
  Kit::Place(info, Kit::CENTER, CARD_POSITION, CARD_SIZE);
  Kit::Card(info, "Card", {0, 0}, CARD_SIZE);
  window.outOfSpace = &FailureMessage(info, "OutOfSpace", Look::DANGER, "Out of space!",
                                      "No free hole was left for a screw.", [](eng::GameObject& badge) {
                                        Kit::Label(badge, "!", 150, eng::Color::White(), true);
                                      });
  window.outOfTime = &FailureMessage(info, "OutOfTime", Look::WARM, "Time's up!",
                                     "The clock ran out before the board was clear.", [](eng::GameObject& badge) {
                                       Kit::ClockIcon(badge, "Clock", {0, 0}, 130, eng::Color::White());
                                     });
  // Out of space is the message left showing by default. Code that shows this one has to switch
  // the other off as well.
  window.outOfTime->SetActive(false);
  window._infoImageParent = &info;

  window._RetryButtonImage = &Kit::PillButton(content, "RetryButton", "Try again", Kit::CENTER, MAIN_BUTTON_POSITION,
                                              MAIN_BUTTON_SIZE, Look::ACCENT, Look::ON_ACCENT);

  // Catches every touch while the retried level loads.
  eng::GameObject& blocker = Kit::Child(root, "Blocker");
  // The last child of the root, so it lies in front of the retry button too and takes a second tap
  // before the button can.
  Kit::Stretch(blocker);
  Kit::Paint(blocker, "", Look::CLEAR, true);
  blocker.SetActive(false);
  window.blockerObject = &blocker;
}

void BuildToast(eng::GameObject& root) {
  auto& window = SceneWindowRoot<ToastMessageWindow>(root, Look::ORDER_TOAST);
  eng::GameObject& content = Parts::SafeAreaPanel(root);
  eng::GameObject& panel = Kit::Child(content, "Panel");
  // Anchored 16 percent of the way up the safe area, so the strip keeps its relative place on
  // taller screens: at a height of 1920 the anchor is about 307 units above the bottom.
  window.textPanelRectTransform = &Kit::Place(panel, {0.5f, 0.16f}, {0, 0}, {860, 130});
  Kit::Paint(panel, "pill", Look::TOAST);
  auto* group = panel.AddComponent<eng::CanvasGroup>();
  group->setAlpha(0);
  window.textCanvasGroup = group;
  eng::GameObject& text = Kit::Child(panel, "Text");
  Kit::Stretch(text, 24);
  window.toastText = &Kit::Label(text, "", Look::TEXT_BODY, eng::Color::White(), true);
}

void BuildStaticMain(eng::GameObject& root) {
  SceneWindowRoot<StaticMainCanvas>(root, Look::ORDER_STATIC_MAIN);
  Parts::SafeAreaPanel(root);
}

void BuildGameOpenLoading(eng::GameObject& root) {
  Kit::SceneCanvas(root, Look::ORDER_GAME_OPEN_LOADING);
  eng::GameObject& background = Kit::Child(root, "Background");
  Kit::Stretch(background);
  Kit::Paint(background, "", Look::BACKGROUND, true);
  eng::GameObject& content = Parts::SafeAreaPanel(root);
  Parts::GameLogo(content, {0, 260});

  eng::GameObject& bar = Kit::Child(content, "Bar");
  Kit::Place(bar, Kit::CENTER, {0, -460}, {720, 44});
  Kit::Paint(bar, "pill", Look::ACCENT_SOFT);
  auto* slider = bar.AddComponent<eng::Slider>();
  eng::GameObject& fillElement = Kit::Child(bar, "Fill");
  Kit::Stretch(fillElement);
  eng::Image& fill = Kit::Paint(fillElement, "pill", Look::ACCENT);
  // A filled image uncovers its picture from one side and keeps its rectangle, so the pill's ends
  // are not squeezed at low values. At 0.5 it shows 360 of the 720 units.
  fill.setType(eng::ImageType::Filled);
  fill.setFillMethod(eng::FillMethod::Horizontal);
  fill.setFillAmount(0);
  // The listener may still be called after the picture is destroyed, so it holds a Ref and tests
  // it first; a captured plain reference would dangle.
  eng::Ref<eng::Image> fillRef(&fill);
  slider->onValueChanged().AddListener([fillRef](float value) {
    if (fillRef) fillRef->setFillAmount(value);
  });

  auto* loading = root.AddComponent<GameOpenLoadings::GameOpenLoading>();
  loading->slider = slider;
  loading->percentageText =
      &Kit::TextAt(content, "Percentage", "0%", Look::TEXT_BODY, Look::INK_SOFT, {0, -540}, {400, 70}, true);
}

// A full-screen card in front of the start-up loading screen; hidden until no level can be played.
void BuildLevelsUnavailableNotice(eng::GameObject& root) {
  Kit::SceneCanvas(root, Look::ORDER_LEVELS_UNAVAILABLE);
  eng::GameObject& panel = Kit::Child(root, "Panel");
  Kit::Stretch(panel);
  Kit::Paint(panel, "", Look::BACKGROUND, true);
  eng::GameObject& content = Parts::SafeAreaPanel(panel);
  eng::GameObject& card = Kit::Card(content, "Card", {0, 80}, {920, 900});
  // The component is on the root while everything visible is under the panel, so switching the
  // panel off hides the card and leaves the component active.
  auto* notice = root.AddComponent<Level::LevelsUnavailableNotice>();
  // The card's inside runs from y -450 to 450. The title's box takes 220 to 380, the reassurance
  // 20 to 200 and the detail -390 to -10, so the boxes do not overlap.
  Kit::TextAt(card, "Title", Level::LevelsUnavailableNotice::TITLE, Look::TEXT_BODY + 10, Look::INK, {0, 300},
              {860, 160}, true);
  Kit::TextAt(card, "Reassurance", Level::LevelsUnavailableNotice::REASSURANCE, Look::TEXT_CAPTION, Look::INK,
              {0, 110}, {820, 180});
  notice->detailText = &Kit::TextAt(card, "Detail", "", Look::TEXT_CAPTION - 8, Look::INK_SOFT, {0, -200}, {820, 380});
  notice->panel = &panel;
  panel.SetActive(false);
}

void BuildFingerCursor(eng::GameObject& root) {
  Kit::SceneCanvas(root, Look::ORDER_CURSOR);
  eng::GameObject& layer = Kit::Child(root, "CursorLayer");
  Kit::Stretch(layer);
  eng::GameObject& finger = Kit::Child(layer, "Finger");
  // Anchored to the layer's lower left corner, so the finger's position is counted from that
  // corner and not from the centre of the screen.
  Kit::Place(finger, {0, 0}, {0, 0}, {96, 96});
  Kit::Paint(finger, "circle", {1, 1, 1, 0.55f});
  Kit::Picture(finger, "Ring", "ring:8", Look::ACCENT, {0, 0}, {96, 96});
  finger.AddComponent<Stars::Cursors::FingerCursor>();
  layer.AddComponent<Stars::Cursors::FingerCursorController>();
}

}  // namespace

// Nothing is built by these calls. The build function runs for each instance, so the pointers it
// stores lead to that instance's own children.
eng::Prefab MainMenuWindowTemplate() { return {"MainMenuWindow", BuildMainMenu}; }
eng::Prefab GamePlayWindowTemplate() { return {"GamePlayWindow", BuildGamePlay}; }
eng::Prefab GameWonWindowTemplate() { return {"GameWonWindow", BuildGameWon}; }
eng::Prefab GameFailedWindowTemplate() { return {"GameFailedWindow", BuildGameFailed}; }
eng::Prefab ToastMessageWindowTemplate() { return {"ToastMessageWindow", BuildToast}; }
eng::Prefab StaticMainCanvasTemplate() { return {"StaticMainCanvas", BuildStaticMain}; }
eng::Prefab GameOpenLoadingTemplate() { return {"GameOpenLoading", BuildGameOpenLoading}; }
eng::Prefab LevelsUnavailableNoticeTemplate() { return {"LevelsUnavailableNotice", BuildLevelsUnavailableNotice}; }
eng::Prefab FingerCursorTemplate() { return {"FingerCursor", BuildFingerCursor}; }

// Ties each template to its window type. A new state screen has to be listed here too, or the
// window system has no template to make it from.
std::vector<WindowTemplate> WindowTemplates() {
  return {
      WindowTemplate::Of<MainMenuWindow>(MainMenuWindowTemplate()),
      WindowTemplate::Of<GamePlayWindow>(GamePlayWindowTemplate()),
      WindowTemplate::Of<GameWonWindow>(GameWonWindowTemplate()),
      WindowTemplate::Of<GameFailedWindow>(GameFailedWindowTemplate()),
  };
}

}  // namespace VelkGames::UI::Templates
