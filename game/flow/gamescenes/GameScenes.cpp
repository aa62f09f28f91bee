/*
 * Builds the game's three scenes in code. RegisterGameScenes hands the scene manager one builder
 * for each, and all that need the settings share one copy. The start scene creates the systems,
 * the level controllers and the cameras, and tells SceneSystem which of the other two scenes is
 * permanent and which is the game scene. The interface scene holds the screens, the publishing
 * objects and the loading window. The level scene gets only board feedback and what the settings
 * add; LevelSpawnManager puts the board in afterwards.
 */
#include "game/flow/gamescenes/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/app/AppSystem.h"
#include "game/app/ColourBlindSystem.h"
#include "game/app/pools/GamePlayPoolSystem.h"
#include "game/economy/CurrencySystem.h"
#include "game/feedback/CameraSystem.h"
#include "game/feedback/cues/GameFeedback.h"
#include "game/feedback/TimeScaleSystem.h"
#include "game/flow/controllers/BonusLevelController.h"
#include "game/flow/controllers/CustomLevelController.h"
#include "game/flow/controllers/DefaultLevelController.h"
#include "game/flow/controllers/LevelSpawnManager.h"
#include "game/flow/levels/LevelSystem.h"
#include "game/flow/scenes/LoadingWindow.h"
#include "game/flow/scenes/SceneSystem.h"
#include "game/flow/states/GameStateList.h"
#include "game/flow/states/GameStateSystem.h"
#include "game/framework/Velk.h"
#include "game/input/InputCanvas.h"
#include "game/input/InputSystem.h"
#include "game/publishing/FrameworkSystem.h"
#include "game/publishing/LocalPublisherSdk.h"
#include "game/publishing/RateUsHandler.h"
#include "game/publishing/ads/TestAdScreen.h"
#include "game/publishing/placements/InterstitialPlacement.h"
#include "game/publishing/placements/RewardedCoinsOffer.h"
#include "game/publishing/rateus/DesktopReviewService.h"
#include "game/publishing/rateus/RateUsPrompt.h"
#include "game/publishing/RemoteConfigurationSystem.h"
#include "game/save/SaveSystem.h"
#include "game/scoring/HudSettingsSystem.h"
#include "game/scoring/VelkConstants.h"
#include "game/ui/screens/feedback/FeedbackSystem.h"
#include "game/ui/screens/feedback/RefusedTapBubbles.h"
#include "game/ui/screens/popups/SettingsPopUp.h"
#include "game/ui/screens/popups/PopUpSystem.h"
#include "game/ui/screens/setup/GameScreens.h"
#include "game/ui/screens/templates/PopUpTemplates.h"
#include "game/ui/screens/templates/ScreenTemplates.h"
#include "game/ui/screens/templates/TutorialTemplates.h"
#include "game/ui/screens/tutorial/TutorialSystem.h"
#include "game/ui/windows/IWindowExtentions.h"
#include "game/ui/windows/WindowSystem.h"

namespace VelkGames::Tavron::Scenes {

namespace {

using namespace Systems;
using Systems::Windows::WindowTemplate;

// The main camera looks along +z at the board, which lies in the x-y plane at the origin.
constexpr float BOARD_CAMERA_DISTANCE = 15;

// Arguments after the parent go to the component's constructor, so a root object that needs some
// must still pass nullptr as its parent, as AppSystem and SaveSystem do.
template <class T, class... Args>
T* MakeObjectWith(const char* name, eng::Transform* parent = nullptr, Args&&... args) {
  return eng::GameObject::Create(name, parent)->AddComponent<T>(std::forward<Args>(args)...);
}

// A screen-filling element: anchored to its parent's corners.
void FillParent(eng::GameObject& object) {
  eng::RectTransform& rect = eng::RectTransform::Of(object);
  // With anchors at (0,0) and (1,1), the size delta is what the element adds to its parent's size,
  // so zero makes the two equal and keeps them equal when the parent is resized.
  rect.setAnchors(eng::Vector2(0), eng::Vector2(1));
  rect.setSizeDelta(eng::Vector2(0));
  rect.setAnchoredPosition(eng::Vector2(0));
}

// A window on a canvas of its own, filling the screen and drawn through the interface camera.
template <class W>
W* BuildScreenWindow(eng::GameObject& root) {
  auto* canvas = root.AddComponent<eng::Canvas>();
  canvas->setRenderMode(eng::RenderMode::ScreenSpaceCamera);
  FillParent(root);
  auto* window = root.AddComponent<W>();
  // The window holds a render mode of its own beside the canvas's; the two are set alike here and
  // should be changed together.
  window->cameraRenderMode = eng::RenderMode::ScreenSpaceCamera;
  return window;
}

void BuildCameras() {
  auto* mainCamera = MakeObjectWith<eng::Camera>("Main Camera");
  mainCamera->gameObject()->setTag(Cameras::CameraSystem::MAIN_CAMERA_TAG);
  mainCamera->transform()->setPosition(eng::Vector3(0, 0, -BOARD_CAMERA_DISTANCE));
  // At 15 units from the board, an angle of 60 degrees spans 2 x 15 x tan(30°), about 17.3 units
  // of the board's plane. Changing the distance or the angle alone changes how much of the board
  // is seen.
  mainCamera->setFieldOfView(60);

  auto* uiCamera = MakeObjectWith<eng::Camera>("UI Camera");
  uiCamera->gameObject()->setTag(Cameras::CameraSystem::UI_CAMERA_TAG);
  uiCamera->setOrthographic(true);
  uiCamera->setDepth(1);
  uiCamera->transform()->setPosition(eng::Vector3(1000, 0, -100));  // away from the board
}

void BuildLevelSystem(const GameSceneSettings& settings) {
  auto* levels = MakeObjectWith<Levels::LevelSystem>("LevelSystem");
  // The catalogue callback returns the levels and writes any reason for failure straight into the
  // system's catalogueProblem. Without a callback, both fields keep their defaults.
  if (settings.catalogue) levels->allLeves = settings.catalogue(levels->catalogueProblem);
  // Level controllers must sit on the level system's object or below it, so all of them are made
  // as its children.
  eng::Transform* under = levels->transform();
  MakeObjectWith<Levels::DefaultLevelController>("DefaultLevelController", under);
  MakeObjectWith<Levels::CustomLevelController>("CustomLevelController", under);
  MakeObjectWith<Levels::BonusLevelController>("BonusLevelController", under);
  // No controller is given this spawner: DefaultLevelController searches the loaded scenes for
  // every LevelDataSpawnController and finds it by class. Spawners added through the settings are
  // found the same way if they derive from that class.
  MakeObjectWith<Levels::LevelSpawnManager>("LevelSpawnManager", under);
  if (settings.addLevelSpawners) settings.addLevelSpawners(*under);
}

// A new player's first level: the swipe hand until the first touch on the board.
void ShowSwipeTutorial() {
  auto* tutorials = Velk::GetSystem<Tutorial::TutorialSystem>();
  if (tutorials) Windows::IWindowExtentions::Show(tutorials->ForceGet<Tutorial::SwipeHandTutorial>());
}

// The settings pop-up's switch for the hints beyond the first level's swipe hand.
VelkGames::UI::Templates::SettingsRow HintsRow() {
  // The system is looked up at each call and not captured, because the rows are made before
  // TutorialSystem exists in BuildStartScene. Until it does, the row reads as off and its switch
  // does nothing.
  auto tutorials = [] { return Velk::GetSystem<Tutorial::TutorialSystem>(); };
  return {"Hints", [tutorials] { return tutorials() && tutorials()->HintsEnabled(); },
          [tutorials] { return tutorials() && tutorials()->ToggleHints(); }, "Hints: "};
}

// The switches for the level screen's extras: the clock's warning, the plate bar and the
// difficulty label.
std::vector<VelkGames::UI::Templates::SettingsRow> HudRows() {
  using Hud::HudSettingsSystem;
  // Looked up late for the same reason as in HintsRow: HudSettingsSystem is created after the
  // pop-up that holds these rows.
  auto hud = [] { return Velk::FindRegistered<HudSettingsSystem>(); };
  return {{"Clock warning", [hud] { return hud() && hud()->clockWarning; },
           [hud] { return hud() && hud()->ToggleClockWarning(); }, "Clock warning: "},
          {"Progress bar", [hud] { return hud() && hud()->plateProgress; },
           [hud] { return hud() && hud()->TogglePlateProgress(); }, "Progress bar: "},
          {"Difficulty", [hud] { return hud() && hud()->difficultyLabel; },
           [hud] { return hud() && hud()->ToggleDifficultyLabel(); }, "Difficulty label: "}};
}

// The settings pop-up's switch for the colour-blind patterns on plates and screws.
VelkGames::UI::Templates::SettingsRow ColourBlindRow() {
  // ColourBlindSystem, too, is created only after the settings pop-up's template, so the lookup
  // waits until the row is used.
  auto colourBlind = [] { return Velk::GetSystem<Accessibility::ColourBlindSystem>(); };
  return {"Colour-blind", [colourBlind] { return colourBlind() && colourBlind()->PatternsOn(); },
          [colourBlind] { return colourBlind() && colourBlind()->TogglePatterns(); }, "Colour-blind patterns: "};
}

// Joins the rows in a fixed order: hints, the three level-screen extras, then the colour-blind
// switch, five in all.
std::vector<VelkGames::UI::Templates::SettingsRow> SettingsRows() {
  std::vector<VelkGames::UI::Templates::SettingsRow> rows{HintsRow()};
  for (auto& row : HudRows()) rows.push_back(std::move(row));
  rows.push_back(ColourBlindRow());
  return rows;
}

void BuildStartScene(const GameSceneSettings& settings) {
  MakeObjectWith<Velk>("Velk");
  MakeObjectWith<App::AppSystem>("AppSystem", nullptr, settings.appSettings);
  MakeObjectWith<Save::SaveSystem>("SaveSystem", nullptr, settings.periodicSave);

  auto* states = MakeObjectWith<GameStates::GameStateSystem>("GameStateSystem");
  states->gameStates = GameStates::MakeGameStateList();
  states->useHistoryForInitialState = settings.useHistoryForInitialState;
  // The list mixes state classes, so the ready state is picked out by a cast and the others are
  // left alone. A tutorial callback from the settings replaces the swipe hand; an empty one
  // selects it.
  for (auto& state : states->gameStates)
    if (auto* ready = dynamic_cast<GameStates::GameReadyState*>(state.get()))
      ready->showFirstLevelTutorial = settings.firstLevelTutorial ? settings.firstLevelTutorial : ShowSwipeTutorial;

  BuildLevelSystem(settings);
  MakeObjectWith<RemoteConfiguration::RemoteConfigurationSystem>("RemoteConfigurationSystem");

  auto* windows = MakeObjectWith<Windows::WindowSystem>("WindowSystem");
  windows->windowPrefabs = GameWindowTemplates();
  // The caller's templates are added after the game's own, which stay in the list.
  windows->windowPrefabs.insert(windows->windowPrefabs.end(), settings.windowTemplates.begin(),
                                settings.windowTemplates.end());

  MakeObjectWith<Input::InputSystem>("InputSystem");
  MakeObjectWith<Cameras::CameraSystem>("CameraSystem");
  MakeObjectWith<TimeScale::TimeScaleSystem>("TimeScaleSystem");
  MakeObjectWith<GamePlayPools::GamePlayPoolSystem>("GamePlayPoolSystem");
  // One currency, coins: won levels pay them, boosters will spend them.
  auto* currencies = MakeObjectWith<Currency::CurrencySystem>("CurrencySystem");
  auto gold = std::make_shared<Currency::CurrencyData>(Constants::VelkConstants::GOLD_CURRENCY, "coin");
  // The sound has to be set before the next line, which moves the pointer into the list and leaves
  // gold empty.
  gold->sound = "coin";
  currencies->currencyScriptables.push_back(std::move(gold));
  Sounds::AddAudioSystems();
  MakeObjectWith<PopUp::PopUpSystem>("PopUpSystem")->popupPrefabs = {
      WindowTemplate::Of<Settings::SettingsPopUp>(VelkGames::UI::Templates::SettingsPopUpTemplate(SettingsRows()))};
  MakeObjectWith<Accessibility::ColourBlindSystem>("ColourBlindSystem");
  MakeObjectWith<Tutorial::TutorialSystem>("TutorialSystem")->handTutorialPrefabs =
      VelkGames::UI::Templates::TutorialTemplates();
  MakeObjectWith<Feedback::FeedbackSystem>("FeedbackSystem")->feedbackPrefabs =
      VelkGames::UI::Templates::FeedbackTemplates();
  MakeObjectWith<Feedback::RefusedTapBubbles>("RefusedTapBubbles");
  MakeObjectWith<Hud::HudSettingsSystem>("HudSettingsSystem");

  auto* scenes = MakeObjectWith<Systems::Scenes::SceneSystem>("SceneSystem");
  scenes->permanentScenes = {Systems::Scenes::SceneReference(UI_SCENE)};
  // The level controllers load the first entry of this list, so the level scene must stay at its
  // front if more game scenes are added.
  scenes->gameScenes = {Systems::Scenes::SceneReference(LEVEL_SCENE)};

  BuildCameras();
}

// The publishing bridge starts after the loading screen is up, so the bar hears the ad
// manager's start-up. Its stand-in SDK keeps analytics in the data folder and shows its
// test ads on a screen of the game's own.
void BuildPublishing() {
  using Systems::Framework::AnalyticsLog;
  using Systems::Framework::LocalPublisherSdk;
  auto sdk = std::make_shared<LocalPublisherSdk>(
      std::make_unique<AnalyticsLog>(eng::Application::persistentDataPath() / AnalyticsLog::FILE_NAME));
  // The SDK owns its presenter, so a presenter holding a shared pointer back to the SDK would keep
  // it alive for good. The weak pointer avoids that cycle.
  std::weak_ptr<LocalPublisherSdk> presented = sdk;
  sdk->presenter = [presented](Systems::Framework::TestAdKind kind) {
    Systems::Framework::TestAdScreen::Open(kind, presented);
  };
  auto* object = eng::GameObject::Create("FrameworkSystem");
  // The object is switched off while the component is added, so that FrameworkSystem has its SDK
  // in place by the time the object is switched on.
  object->SetActive(false);
  object->AddComponent<Systems::Framework::FrameworkSystem>()->sdk = std::move(sdk);
  object->SetActive(true);

  // Where the game asks for ads, each tuned by the remote configuration.
  MakeObjectWith<Systems::Framework::InterstitialPlacement>("InterstitialPlacement");
  MakeObjectWith<Systems::Framework::RewardedCoinsOffer>("RewardedCoinsOffer");

  // Rate-us: asked for a little after a won screen comes up; on the desktop the review
  // service is our own rating dialog with the store page from the configuration.
  auto* rateUs = MakeObjectWith<VelkGames::RateUs::RateUsHandler>("RateUsHandler");
  // The page address is read each time the service asks for it, so it follows the configuration
  // held at that moment. If no configuration system is registered, the default value of
  // RemoteValues serves.
  rateUs->reviewService = std::make_shared<VelkGames::RateUs::DesktopReviewService>([] {
    auto* remote = Velk::FindRegistered<RemoteConfiguration::RemoteConfigurationSystem>();
    return remote ? remote->Values().StorePageUrl : RemoteConfiguration::RemoteValues{}.StorePageUrl;
  });
  rateUs->gameObject()->AddComponent<VelkGames::RateUs::RateUsPrompt>();
}

// The loading window covers the whole screen and catches touches while it shows.
void BuildUiScene() {
  // The screens come before the publishing objects because the ad manager's start-up is meant to
  // reach a loading bar that already exists.
  VelkGames::UI::BuildGameScreens(*eng::GameObject::Create("Interface"));
  BuildPublishing();
  auto* root = eng::GameObject::Create("Loading Window");
  auto* window = BuildScreenWindow<Systems::Scenes::LoadingWindow>(*root);
  // A high sorting order draws this canvas over those with a lower one; a canvas that must stay
  // hidden during a load has to keep below 100.
  window->GetComponent<eng::Canvas>()->setSortingOrder(100);
  auto* cover = MakeObjectWith<eng::Image>("Cover", &root->transform());
  FillParent(*cover->gameObject());
  // Alpha is 1, so nothing of the scene change shows through the cover.
  cover->setColor(eng::Color(0.1f, 0.12f, 0.2f, 1));

  MakeObjectWith<Input::InputCanvas>("InputCanvas");
}

}  // namespace

// Gives the game's own window templates only; BuildStartScene adds those from the settings.
std::vector<WindowTemplate> GameWindowTemplates() { return VelkGames::UI::Templates::WindowTemplates(); }

// Builds nothing itself: each builder runs when its scene is loaded, so this must be called before
// the start scene is asked for.
void RegisterGameScenes(eng::SceneManager& scenes, GameSceneSettings settings) {
  // The builders run after this function has returned, so the settings move into a shared object
  // that the start and level builders keep alive.
  auto shared = std::make_shared<GameSceneSettings>(std::move(settings));
  scenes.AddToBuild(START_SCENE, [shared](eng::Scene&) { BuildStartScene(*shared); });
  scenes.AddToBuild(UI_SCENE, [](eng::Scene&) { BuildUiScene(); });
  // The level scene is reloaded for each level, so this builder runs again every time and
  // fillLevelScene must stand being called repeatedly. Both steps precede the board, which is
  // spawned once the scene has loaded.
  scenes.AddToBuild(LEVEL_SCENE, [shared](eng::Scene&) {
    Systems::Sounds::AddBoardFeedback();
    if (shared->fillLevelScene) shared->fillLevelScene();
  });
}

}  // namespace VelkGames::Tavron::Scenes
