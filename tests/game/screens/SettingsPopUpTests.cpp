// The settings pop-up as the game sets it up: opened by a tap on the HUD's settings button,
// its three switches mirroring and flipping the systems' switches, its knobs sliding, the
// privacy page through the opener, closed by a tap on its backdrop and destroyed after.
#include <gmock/gmock.h>

#include "engine/core/Find.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "game/feedback/CameraSystem.h"
#include "game/flow/scenes/SceneEvents.h"
#include "game/feedback/sound/GameSounds.h"
#include "game/feedback/sound/MusicSystem.h"
#include "game/feedback/sound/SoundSystem.h"
#include "game/feedback/vibration/VibrationSystem.h"
#include "game/ui/screens/popups/PopUpSystem.h"
#include "game/ui/screens/popups/SettingsPanel.h"
#include "game/ui/screens/popups/SettingsPopUp.h"
#include "game/ui/screens/setup/GameScreens.h"
#include "game/ui/screens/templates/PopUpTemplates.h"
#include "tests/game/screens/ScreensTestSupport.h"

namespace screens_test {
namespace {

using VelkGames::Settings::SettingsPopUp;
using VelkGames::Settings::SettingsSlider;
using VelkGames::Systems::PopUp::PopUpSystem;
using VelkGames::Systems::Sounds::MusicSystem;
using VelkGames::Systems::Sounds::SoundSystem;
using VelkGames::Systems::Vibrations::VibrationSystem;

// The fixture boots the game's own screens with the sound, music, vibration and pop-up systems,
// then sends the scene event and loads a level so that the HUD's settings button can be tapped.
// Open goes through that button and hands back the registered pop-up, whose switches, buttons and
// backdrop the tests then tap through the touch layer. Effects are read from the systems, the
// recorded haptics and audio, the log and the knob positions. Waits are in game time at 60 frames
// a second, so a slide can be sampled midway.
class SettingsPopUpTest : public ScreensTest {
 protected:
  void SetUp() override {
    Boot([this] {
      // Boot adds no camera. This is the interface camera of AddCameras, without the board's
      // camera or a CameraSystem object.
      auto* uiCamera = eng::GameObject::Create("UI Camera")->AddComponent<eng::Camera>();
      uiCamera->gameObject()->setTag(VelkGames::Systems::Cameras::CameraSystem::UI_CAMERA_TAG);
      uiCamera->setOrthographic(true);
      uiCamera->transform()->setPosition({1000, 0, -100});
      auto* sounds = eng::GameObject::Create("SoundSystem")->AddComponent<SoundSystem>();
      sounds->uiSounds = VelkGames::Systems::Sounds::GameAudioLibrary().uiSounds;
      eng::GameObject::Create("MusicSystem")->AddComponent<MusicSystem>();
      eng::GameObject::Create("VibrationSystem")->AddComponent<VibrationSystem>();
      eng::GameObject::Create("PopUpSystem")->AddComponent<PopUpSystem>()->popupPrefabs = popUpTemplates;
      VelkGames::UI::BuildGameScreens(*eng::GameObject::Create("Interface"));
    });
    popUps = Velk::FindRegistered<PopUpSystem>();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use popUps
    // without checking it.
    ASSERT_NE(popUps, nullptr);
    engine.Frame();
    VelkGames::Systems::Scenes::Events::GameSceneLoadedEvent::Create(nullptr)->Send();
    RunSeconds(0.5);
    LoadLevel();  // the level's HUD, with its settings button, shows
    RunSeconds(1);
  }

  // Taps the HUD's settings button and waits for the pop-up to have grown in.
  SettingsPopUp* Open() {
    // The search passes over inactive objects, so a HUD that is not showing gives null here.
    auto* panel = eng::FindObjectOfType<VelkGames::Settings::SettingsPanel>();
    // ASSERT_NE needs a function returning void, so this records the failure and the next line
    // returns null for the caller's own ASSERT_NE.
    EXPECT_NE(panel, nullptr);
    if (!panel) return nullptr;
    Tap(*panel->gameObject());
    RunSeconds(0.5);

    return popUps->Get<SettingsPopUp>();
  }
  // The knob travels between OFF_X and the larger ON_X, so a value strictly between them means
  // that a slide is under way.
  static float KnobX(const eng::Ref<SettingsSlider>& slider) { return slider->markTransform->anchoredPosition().x; }
  static eng::Color Track(const eng::Ref<SettingsSlider>& slider) { return slider->background->color(); }
  // The backdrop: a point of the pop-up away from its card.
  void TapBackdrop(SettingsPopUp& popUp) {
    const auto corners = eng::RectTransform::Of(*popUp.gameObject()).GetWorldCorners();
    eng::Vector2 screen{0};
    // Corners 0 and 2 are opposite, since ScreenCentreOf takes their mean as the centre. This
    // blend lies 5% along the diagonal from corner 0: for a pop-up filling 1080x1920, 54 pixels in
    // on one axis and 96 on the other.
    eng::Canvas::Of(*popUp.gameObject())->WorldToScreen(corners[0] * 0.95f + corners[2] * 0.05f, screen);
    backend.Inject({eng::InputEvent::Kind::Down, 0, screen, false});
    backend.Inject({eng::InputEvent::Kind::Up, 0, screen, false});
    engine.Frame();
  }

  std::vector<VelkGames::Systems::Windows::WindowTemplate> popUpTemplates = VelkGames::UI::Templates::PopUpTemplates();
  PopUpSystem* popUps = nullptr;
};

TEST_F(SettingsPopUpTest, ATapOnTheSettingsButtonOpensThePopUpShowingTheSwitchesAsTheyStand) {
  // Music starts enabled, so switching it off before opening shows that the pop-up reads the
  // system's state and not a default of its own.
  Velk::FindRegistered<MusicSystem>()->SetIsMusicEnabled(false);
  SettingsPopUp* popUp = Open();
  ASSERT_NE(popUp, nullptr);
  EXPECT_TRUE(popUp->IsVisible());
  EXPECT_EQ(popUp->transform()->parent(),
            popUps->safeAreaRectTransform()->transform()) << "inside the static main canvas's safe area";
  // Vibration starts off, sound on, music as set above: knobs placed without movement.
  EXPECT_FLOAT_EQ(KnobX(popUp->vibrationSlider), SettingsSlider::OFF_X);
  EXPECT_EQ(Track(popUp->vibrationSlider), popUp->vibrationSlider->inactivateBackgroundColor);
  EXPECT_FLOAT_EQ(KnobX(popUp->soundSlider), SettingsSlider::ON_X);
  EXPECT_EQ(Track(popUp->soundSlider), popUp->soundSlider->activeBackgroundColor);
  EXPECT_FLOAT_EQ(KnobX(popUp->musicSlider), SettingsSlider::OFF_X);
  EXPECT_FALSE(popUp->vibrationToggle->isOn());
  EXPECT_TRUE(popUp->soundToggle->isOn());
  EXPECT_FALSE(popUp->musicToggle->isOn());
  EXPECT_FLOAT_EQ(popUp->gameObject()->children().front()->transform().localScale().x, 1) << "grown in";
}

TEST_F(SettingsPopUpTest, TappingASwitchFlipsItsSystemSlidesTheKnobAndKeepsThePopUpOpen) {
  // The status messages checked at the end are of type Log, below the fixture's Warning filter.
  eng::Log::SetFilterLogType(eng::LogType::Log);
  SettingsPopUp* popUp = Open();
  ASSERT_NE(popUp, nullptr);
  auto* sounds = Velk::FindRegistered<SoundSystem>();
  auto* vibration = Velk::FindRegistered<VibrationSystem>();
  // Drops whatever was played up to here, so the list checked below holds only what the taps
  // cause.
  backend.haptics().Clear();

  Tap(*popUp->soundToggle->gameObject());
  EXPECT_FALSE(sounds->IsSoundEnabled());
  EXPECT_EQ(Track(popUp->soundSlider), popUp->soundSlider->inactivateBackgroundColor) << "colours change at once";
  // Tap runs a single frame, so the knob must already have left ON_X without having reached OFF_X.
  const float moving = KnobX(popUp->soundSlider);
  EXPECT_LT(moving, SettingsSlider::ON_X);
  EXPECT_GT(moving, SettingsSlider::OFF_X);
  // Tapped again halfway, the knob turns back from where it is.
  RunSeconds(0.05);
  const float halfway = KnobX(popUp->soundSlider);
  Tap(*popUp->soundToggle->gameObject());
  EXPECT_TRUE(sounds->IsSoundEnabled());
  // The way back starts from where the knob stood and not from OFF_X; the next check rules out a
  // jump straight to the end.
  EXPECT_GE(KnobX(popUp->soundSlider), halfway);
  EXPECT_LT(KnobX(popUp->soundSlider), SettingsSlider::ON_X);
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(KnobX(popUp->soundSlider), SettingsSlider::ON_X);

  Tap(*popUp->vibrationToggle->gameObject());
  EXPECT_TRUE(vibration->IsVibrationEnabled());
  // Exactly one impact: both taps on the sound switch came while vibration was off and left
  // nothing, and the tap that turns vibration on plays this one.
  EXPECT_THAT(backend.haptics().played(), ::testing::ElementsAre(eng::HapticPreset::MediumImpact));
  Tap(*popUp->musicToggle->gameObject());
  EXPECT_FALSE(Velk::FindRegistered<MusicSystem>()->IsMusicEnabled());
  RunSeconds(0.3);
  EXPECT_TRUE(popUp->IsVisible()) << "taps on the card do not close it";
  EXPECT_TRUE(log.Has(eng::LogType::Log, "Vibraiton status changed to: True"));
  // The sound switch logs the music switch's text. Its first tap turned sound off and the music
  // tap turned music off, which makes 2; the second sound tap turned it on and does not count.
  EXPECT_EQ(log.Count(eng::LogType::Log, "Music sound status changed to: False"), 2u) << "sound, then music";
}

TEST_F(SettingsPopUpTest, ATapOnTheBackdropClosesAndDestroysItAndTheNextOpeningIsAFreshOne) {
  SettingsPopUp* popUp = Open();
  ASSERT_NE(popUp, nullptr);
  // popUp itself dangles once the pop-up is destroyed. The Ref turns false instead, so it can be
  // tested afterwards.
  eng::Ref<SettingsPopUp> first(popUp);
  // Vibration starts off. Turning it on gives the second pop-up a state to show that differs from
  // the one the first opened with.
  Tap(*popUp->vibrationToggle->gameObject());
  TapBackdrop(*popUp);
  RunSeconds(0.2);
  EXPECT_FALSE(first) << "destroyed once closed";
  EXPECT_EQ(popUps->Get<SettingsPopUp>(), nullptr);

  SettingsPopUp* second = Open();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->vibrationToggle->isOn()) << "reads the switches again";
  EXPECT_FLOAT_EQ(KnobX(second->vibrationSlider), SettingsSlider::ON_X);
}

TEST_F(SettingsPopUpTest, ButtonsAndSwitchesClickWithTheirSoundsAndTheCloseButtonCloses) {
  SettingsPopUp* popUp = Open();
  ASSERT_NE(popUp, nullptr);
  eng::Ref<SettingsPopUp> open(popUp);
  // Returns clip names in the order they started, from everything recorded since the last Clear,
  // so each step below clears first to see only its own sounds.
  auto heard = [&] {
    std::vector<std::string> clips;
    for (const eng::AudioRecord& start : backend.audio().Starts()) clips.push_back(start.clip);
    return clips;
  };
  EXPECT_THAT(heard(), ::testing::ElementsAre("ButtonClick")) << "the settings button";
  backend.audio().Clear();
  Tap(*popUp->musicToggle->gameObject());
  Tap(*popUp->musicToggle->gameObject());
  Tap(*popUp->soundToggle->gameObject());  // off: its own blip is already silent
  // Three taps, two clips: music off, then music on, then sound off, which is silent.
  EXPECT_THAT(heard(), ::testing::ElementsAre("ToggleButtonDisabled", "ToggleButtonEnabled"));
  // Sound has to be on again or the close button's click would not be heard. The Clear after it
  // drops the blip of this tap.
  Tap(*popUp->soundToggle->gameObject());
  backend.audio().Clear();
  eng::GameObject* close = eng::GameObject::Find("CloseButton");
  ASSERT_NE(close, nullptr);
  Tap(*close);
  RunSeconds(0.2);
  EXPECT_THAT(heard(), ::testing::ElementsAre("ButtonClick"));
  EXPECT_FALSE(open);
}

TEST_F(SettingsPopUpTest, ThePrivacyButtonOpensTheSecurePolicyPage) {
  std::vector<std::string> opened;
  eng::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  SettingsPopUp* popUp = Open();
  ASSERT_NE(popUp, nullptr);
  Tap(*popUp->privacyPolicyButton->gameObject());
  ASSERT_EQ(opened.size(), 1u);
  // rfind from position 0 can match only at the very start, so the result is 0 just when the
  // address begins with https.
  EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
  EXPECT_NE(opened[0].find("/privacy-policy"), std::string::npos);
  // An address that is not https never reaches the opener.
  popUp->privacyPolicyUrl = "file:///etc/passwd";
  // Called directly, so the changed address is the only difference from the tap above; the count
  // has to stay at 1.
  popUp->OpenPrivacyPolicy();
  EXPECT_EQ(opened.size(), 1u);
  // The opener is process-wide and refers to the local vector, so it is taken out before that
  // vector goes.
  eng::Application::SetUrlOpener({});
}

TEST_F(SettingsPopUpTest, HideAllClosesEveryPopUpAndAMissingTemplateIsReported) {
  SettingsPopUp* popUp = Open();
  ASSERT_NE(popUp, nullptr);
  eng::Ref<SettingsPopUp> open(popUp);
  popUps->HideAll();
  RunSeconds(0.2);
  EXPECT_FALSE(open);
  // With the old pop-up destroyed and the list empty, Show has neither an instance to reuse nor a
  // template to build from, so it logs the error and makes nothing.
  popUps->popupPrefabs.clear();
  popUps->Show<SettingsPopUp>();
  EXPECT_TRUE(log.Has(eng::LogType::Error, PopUpSystem::MISSING_TEMPLATE_MESSAGE));
  EXPECT_FALSE(popUps->IsVisible<SettingsPopUp>());
}

TEST_F(SettingsPopUpTest, AnExtraRowIsSetUpLikeTheThree) {
  // The extra row reads and flips these two locals by reference, in place of a system's switch,
  // and flips counts how often it was asked to.
  bool setting = true;
  int flips = 0;
  // Replaced before Open, because the template is looked up when the pop-up is made.
  popUps->popupPrefabs = {VelkGames::Systems::Windows::WindowTemplate::Of<SettingsPopUp>(
      VelkGames::UI::Templates::SettingsPopUpTemplate({{"Colours", [&] { return setting; },
                                                        [&] {
                                                          ++flips;
                                                          // Hands back the value after the flip: with setting
                                                          // true, it stores and returns false.
                                                          return setting = !setting;
                                                        },
                                                        "Colour status changed to: "}}))};
  SettingsPopUp* popUp = Open();
  ASSERT_NE(popUp, nullptr);
  ASSERT_EQ(popUp->extraSwitches.size(), 1u);
  auto& row = popUp->extraSwitches[0];
  EXPECT_TRUE(row.toggle->isOn());
  EXPECT_FLOAT_EQ(KnobX(row.slider), SettingsSlider::ON_X);
  // Putting the toggle to on during set-up must not count as a tap. A change reported there would
  // flip setting to false before the user did anything.
  EXPECT_EQ(flips, 0);
  Tap(*row.toggle->gameObject());
  EXPECT_EQ(flips, 1);
  EXPECT_FALSE(setting);
  EXPECT_EQ(Track(row.slider), row.slider->inactivateBackgroundColor);
}

}  // namespace
}  // namespace screens_test
