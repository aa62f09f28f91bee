// Sounds and music on the headless backend, which writes down every voice: world sounds
// through a sound component's source, interface sounds and music through the shared sources
// under the main camera, the switches, and the lookups by name and type.
#include <gmock/gmock.h>

#include "engine/audio/ClipSynth.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/feedback/CameraSystem.h"
#include "game/feedback/sound/MusicSystem.h"
#include "game/feedback/sound/SoundComponent.h"
#include "game/feedback/sound/SoundController.h"
#include "game/feedback/sound/SoundEvents.h"
#include "game/feedback/sound/SoundSystem.h"
#include "game/feedback/sound/UiSoundComponent.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace flow_test {
namespace {

using namespace VelkGames::Systems::Sounds;
using eng::AudioRecord;

// Clips are short generated tones, told apart by name in the records of the headless audio device.
// The fixture builds a scene with a tagged camera, a sound system and a music system, and clears
// the records once the boot is done. A case then plays something and reads back the voices that
// started, with their clip, source, volume and pitch. A voice is either the source's own clip or a
// one-shot layered over it, and the two take their volume differently. Frames need to run only
// where a clip has to play out or loop.
eng::ClipRef Clip(const char* name, float seconds = 0.2f) {
  return eng::ClipSynth(seconds).Tone(eng::Wave::Sine, 0, seconds, 440, 440, 1, {}).Build(name);
}

// Two events of the test's own that a controller can listen for.
class KnockEvent : public VelkGames::Systems::EventSystem::Event<KnockEvent> {};
class KnockSoundController final : public SoundController<KnockEvent> {
 protected:
  // The same type the component is given in the controller's case, so each knock finds a clip to
  // play.
  SoundType PlayedType() const override { return SoundType::ScrewUp; }
};

class SoundTest : public FlowTest {
 protected:
  void SetUp() override {
    // The scene is built inside the boot, so the lists are already filled when the systems are
    // looked up after it.
    Boot([this] {
      auto* camera = eng::GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
      // The camera system finds its main camera by this tag, and the shared sources hang under
      // that camera.
      camera->gameObject()->setTag(VelkGames::Systems::Cameras::CameraSystem::MAIN_CAMERA_TAG);
      auto* sounds = eng::GameObject::Create("SoundSystem")->AddComponent<SoundSystem>();
      sounds->soundMixerGroup = std::make_shared<eng::AudioMixerGroup>(eng::AudioMixerGroup{"Sounds", 1});
      // Three records share the type ButtonClick, so a lookup by type has to choose, and it takes
      // the first. The last one has no clip.
      sounds->uiSounds = {{SoundType::ButtonClick, "Click", click, 0.6f},
                          {SoundType::ButtonClick, "Click2", Clip("Click2"), 0.3f},
                          {SoundType::CurrencyUpdate, "Coin", coin, 0.5f},
                          {SoundType::ButtonClick, "Silent", nullptr, 0.5f}};
      auto* music = eng::GameObject::Create("MusicSystem")->AddComponent<MusicSystem>();
      // Theme is typed and loops, while Other has the type None and does not. The case of the
      // music switch depends on this difference.
      music->musicList = {{MusicType::Music1, "Theme", theme, 0.4f, 1, true},
                          {MusicType::None, "Other", other, 0.5f, 1, false}};
      fillMore();
    });
    soundSystem = Velk::FindRegistered<SoundSystem>();
    musicSystem = Velk::FindRegistered<MusicSystem>();
    // The cases use both pointers without checking them, so a missing system has to stop the test
    // here.
    ASSERT_NE(soundSystem, nullptr);
    ASSERT_NE(musicSystem, nullptr);
    // Forgets whatever started during the boot, so the counts begin at zero.
    audio().Clear();
  }
  // Runs within the boot, after both lists are set. It is reached from SetUp and not from a
  // constructor, so a derived fixture's version is the one called.
  virtual void fillMore() {}

  eng::RecordingAudioDevice& audio() { return backend.audio(); }
  std::vector<AudioRecord> Starts() { return backend.audio().Starts(); }

  // A sound component on an object of its own, woken with its sounds already set.
  SoundComponent* MakeSoundComponent(std::vector<Sound> sounds, std::optional<AudioableData> mix = {}) {
    auto* object = eng::GameObject::Create("Screw");
    // On an active object the component would wake as soon as it is added, find no sounds and
    // remove itself. Kept inactive, it wakes at the last step with its sounds and mix in place.
    object->SetActive(false);
    auto* component = object->AddComponent<SoundComponent>();
    component->sounds = std::move(sounds);
    component->audioableData = mix;
    object->SetActive(true);
    return component;
  }

  eng::ClipRef click = Clip("Click");
  eng::ClipRef coin = Clip("Coin");
  eng::ClipRef lift = Clip("Lift", 0.5f);
  eng::ClipRef seat = Clip("Seat");
  eng::ClipRef theme = Clip("Theme", 2);
  eng::ClipRef other = Clip("Other", 2);
  SoundSystem* soundSystem = nullptr;
  MusicSystem* musicSystem = nullptr;
};

TEST_F(SoundTest, TheSharedSourcesHangUnderTheMainCameraAndPlayIntoTheirGroup) {
  eng::AudioSource* ui = soundSystem->Source();
  eng::AudioSource* music = musicSystem->Source();
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(ui->gameObject()->name(), "SoundAudioSource");
  EXPECT_EQ(music->gameObject()->name(), "MusicAudioSource");
  // Asks the camera system for the camera, so the parent is checked against the one the game
  // itself would use.
  auto* camera = Velk::GetSystem<VelkGames::Systems::Cameras::CameraSystem>()->MainCamera();
  EXPECT_EQ(ui->transform()->parent(), camera->transform());
  EXPECT_EQ(ui->outputAudioMixerGroup(), soundSystem->soundMixerGroup);
  EXPECT_FALSE(ui->playOnAwake());
}

TEST_F(SoundTest, AnIdleSourceHoldingTheClipPlaysItAtItsOwnVolumeAndABusyOneLayersAOneShot) {
  AudioableData mix;
  mix.volume = 0.5f;
  SoundComponent* component = MakeSoundComponent({{SoundType::ScrewUp, "Lift", lift, 0.8f, 1.5f},
                                                  {SoundType::ScrewSetSlot, "Seat", seat, 0.9f, 0.7f}},
                                                 mix);
  // The source holds the clip of the first sound in the list, Lift. The first call finds it idle
  // and plays it as its own, and the second finds it busy and layers a one-shot.
  component->Play(SoundType::ScrewUp);
  component->Play(SoundType::ScrewUp);
  component->Play(SoundType::ScrewSetSlot);  // another clip: layered even when idle
  component->Play(SoundType::BlockOut);      // it has none: nothing
  const auto starts = Starts();
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[0].clip, "Lift");
  EXPECT_FALSE(starts[0].oneShot);
  EXPECT_FLOAT_EQ(starts[0].volume, 0.5f);  // the source's volume, not the sound's
  EXPECT_FLOAT_EQ(starts[0].pitch, 1.5f);
  EXPECT_EQ(starts[0].source, "Screw");
  // The group comes from the sound system's mixer group, which the component was not given by the
  // test.
  EXPECT_EQ(starts[0].group, "Sounds");
  EXPECT_TRUE(starts[1].oneShot);
  // A one-shot multiplies the source's volume by the sound's: 0.5 times 0.8 is 0.4 here, and 0.5
  // times 0.9 is 0.45 for Seat.
  EXPECT_FLOAT_EQ(starts[1].volume, 0.5f * 0.8f);
  EXPECT_EQ(starts[2].clip, "Seat");
  EXPECT_TRUE(starts[2].oneShot);
  EXPECT_FLOAT_EQ(starts[2].volume, 0.5f * 0.9f);
  EXPECT_FLOAT_EQ(starts[2].pitch, 0.7f);

  // Once the lift has played out, the source is idle again and plays it as its own.
  engine.RunFrames(60);
  audio().Clear();
  component->Play(SoundType::ScrewUp);
  ASSERT_EQ(Starts().size(), 1u);
  EXPECT_FALSE(Starts()[0].oneShot);
}

TEST_F(SoundTest, AComponentTakesItsMixSettingsAndWithoutThemTheSourceDefaults) {
  AudioableData mix;
  mix.priority = 40;
  mix.volume = 0.3f;
  mix.stereoPan = -0.5f;
  // Fields not set here keep the defaults of the mix settings, which is where the spatial blend of
  // 1 below comes from.
  mix.threeDSoundSettings.distanceMax = 20;
  eng::AudioSource* mixed = MakeSoundComponent({{SoundType::ScrewUp, "Lift", lift}}, mix)->Source();
  ASSERT_NE(mixed, nullptr);
  EXPECT_EQ(mixed->priority, 40);
  EXPECT_FLOAT_EQ(mixed->volume(), 0.3f);
  EXPECT_FLOAT_EQ(mixed->panStereo, -0.5f);
  EXPECT_FLOAT_EQ(mixed->spatialBlend, 1);
  EXPECT_FLOAT_EQ(mixed->maxDistance, 20);
  EXPECT_EQ(mixed->rolloffMode, eng::AudioRolloffMode::Custom);
  // The curve falls from full volume at 0 to silence at 1.
  EXPECT_FLOAT_EQ(mixed->customRolloffCurve.Evaluate(0), 1);
  EXPECT_FLOAT_EQ(mixed->customRolloffCurve.Evaluate(1), 0);
  EXPECT_EQ(mixed->clip(), lift);

  SoundComponent* plain = MakeSoundComponent({{SoundType::ScrewUp, "Lift", lift}});
  EXPECT_FLOAT_EQ(plain->Source()->volume(), 1);
  plain->Play(SoundType::ScrewUp);
  ASSERT_EQ(Starts().size(), 1u);
  EXPECT_FLOAT_EQ(Starts()[0].volume, 1);
}

TEST_F(SoundTest, AComponentWithoutSoundsRemovesItself) {
  // The message expected below is a plain log entry, so the filter has to let that level through.
  eng::Log::SetFilterLogType(eng::LogType::Log);
  auto* object = eng::GameObject::Create("Bare");
  // The object is active, so the component wakes and removes itself during this call. The returned
  // pointer is not kept for that reason.
  object->AddComponent<SoundComponent>();
  EXPECT_EQ(object->GetComponent<SoundComponent>(), nullptr);
  EXPECT_EQ(object->GetComponent<eng::AudioSource>(), nullptr);
  EXPECT_TRUE(log.Has(eng::LogType::Log, " Sound Component of gameobject: Bare does not have sound, destroying component..."));
}

TEST_F(SoundTest, AControllerPlaysItsTypeOnEveryEventWhileEnabled) {
  SoundComponent* component = MakeSoundComponent({{SoundType::ScrewUp, "Lift", lift}});
  auto* controller = component->gameObject()->AddComponent<KnockSoundController>();
  // Set after the controller is already enabled and listening, so it must be in place before the
  // first knock.
  controller->soundComponent = component;
  std::make_shared<KnockEvent>()->Send();
  // Sent with no frame in between, so the second knock finds the source busy and still counts as a
  // start.
  std::make_shared<KnockEvent>()->Send();
  EXPECT_EQ(Starts().size(), 2u);
  // Disabling takes the controller off the bus, so the third knock adds nothing and the count
  // stays at 2.
  controller->setEnabled(false);
  std::make_shared<KnockEvent>()->Send();
  EXPECT_EQ(Starts().size(), 2u);
}

TEST_F(SoundTest, InterfaceSoundsAreOneShotsOnTheSharedSourceAtTheirVolume) {
  // An empty name leaves the choice to the type. The calls below give a name and no type.
  soundSystem->PlayUI(nullptr, "", SoundType::CurrencyUpdate);
  soundSystem->PlayUI(nullptr, "Click2");
  soundSystem->PlayUI(nullptr, "Silent");  // a record without a clip plays nothing
  soundSystem->PlayUI(nullptr, "Nobody");
  const auto starts = Starts();
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0].clip, "Coin");
  EXPECT_EQ(starts[0].source, "SoundAudioSource");
  EXPECT_TRUE(starts[0].oneShot);
  EXPECT_FLOAT_EQ(starts[0].volume, 0.5f);
  EXPECT_EQ(starts[1].clip, "Click2");
}

TEST_F(SoundTest, SoundDataIsFoundByExactNameOrByTypeWhenTheNameIsBlank) {
  struct Case {
    const char* name;
    SoundType type;
    const char* expected;  // null: no match
  };
  // A name of spaces and tabs counts as blank. When both are given and disagree, as with Click2
  // and CurrencyUpdate, the type is ignored.
  for (const Case& c : std::vector<Case>{{"", SoundType::ButtonClick, "Click"},
                                         {"  \t", SoundType::CurrencyUpdate, "Coin"},
                                         {"Click2", SoundType::CurrencyUpdate, "Click2"},  // the name wins
                                         {"click2", SoundType::None, nullptr},             // case counts
                                         {"", SoundType::BlockOut, nullptr}}) {
    const ISoundData* found = soundSystem->GetSoundData(c.name, c.type);
    // No match is checked on the pointer itself. In the other branch a missing record reads as
    // "none", so the test fails with a message instead of reading through null.
    if (!c.expected)
      EXPECT_EQ(found, nullptr) << "'" << c.name << "'";
    else
      EXPECT_EQ(found ? found->Name() : "none", c.expected) << "'" << c.name << "'";
  }
}

TEST_F(SoundTest, TheSoundSwitchSilencesEverySoundAtOnceButNotTheMusic) {
  EventRecorder<SoundStatusChangedEvent> changes("sound");
  SoundComponent* component = MakeSoundComponent({{SoundType::ScrewUp, "Lift", lift}});
  // The call flips the switch and returns the new state, so false means that sound was on before.
  EXPECT_FALSE(soundSystem->ChangeSoundStatus());
  EXPECT_FALSE(changes.last()->SoundStatus);
  component->Play(SoundType::ScrewUp);
  soundSystem->PlayUI(nullptr, "Click");
  musicSystem->Play("Theme", MusicType::None);
  // Of the three plays, the component's and the interface's are silenced, which leaves the music
  // as the one start.
  ASSERT_EQ(Starts().size(), 1u);
  EXPECT_EQ(Starts()[0].clip, "Theme");

  EXPECT_TRUE(soundSystem->ChangeSoundStatus());
  EXPECT_EQ(changes.count(), 2);
  EXPECT_TRUE(changes.last()->SoundStatus);
  soundSystem->PlayUI(nullptr, "Click");
  EXPECT_EQ(Starts().size(), 2u);
}

TEST_F(SoundTest, AClickedElementPlaysItsSoundAndOneWithoutSaysSo) {
  auto* element = eng::GameObject::Create("PlayButton");
  auto* uiSound = element->AddComponent<UiSoundComponent>();
  eng::PointerEventData data;
  // The component has no sound yet, so the click logs a warning with the object's name and starts
  // no voice.
  uiSound->OnPointerClick(data);
  EXPECT_TRUE(log.Has(eng::LogType::Warning, "Sound has not been assigned to the PlayButton"));
  EXPECT_TRUE(Starts().empty());
  // No record in the shared list is called Own, and the same clip has volume 0.6 there, so the
  // 0.25 can come only from this component's sound.
  uiSound->sound = Sound(SoundType::ButtonClick, "Own", click, 0.25f);
  uiSound->OnPointerClick(data);
  ASSERT_EQ(Starts().size(), 1u);
  EXPECT_FLOAT_EQ(Starts()[0].volume, 0.25f);
}

TEST_F(SoundTest, MusicStartsOnceLoopsAndPausesAndResumesWhereItWas) {
  musicSystem->Play("Theme", MusicType::None);
  // The blank name makes the lookup go by type, which leads to Theme again. The track is compared,
  // not the words used to ask for it.
  musicSystem->Play("", MusicType::Music1);  // already playing: nothing
  ASSERT_EQ(Starts().size(), 1u);
  EXPECT_EQ(Starts()[0].source, "MusicAudioSource");
  EXPECT_TRUE(Starts()[0].loop);
  EXPECT_FLOAT_EQ(Starts()[0].volume, 0.4f);
  // 200 frames are about 3.3 s against a clip of 2 s. Looping is not recorded as a new start, so
  // the count is still 1 further down.
  engine.RunFrames(200);  // longer than the clip: it loops on
  EXPECT_TRUE(musicSystem->Source()->isPlaying());

  musicSystem->Pause();
  EXPECT_FALSE(musicSystem->Source()->isPlaying());
  // Resuming needs the track that was paused. Asking for another one neither resumes Theme nor
  // starts Other.
  musicSystem->UnPause("Other", MusicType::None);  // not the paused clip
  EXPECT_FALSE(musicSystem->Source()->isPlaying());
  musicSystem->UnPause("Theme", MusicType::None);
  EXPECT_TRUE(musicSystem->Source()->isPlaying());
  EXPECT_EQ(Starts().size(), 1u) << "resumed, not restarted";

  musicSystem->Play("Other", MusicType::None);  // another track replaces it
  EXPECT_EQ(Starts().back().clip, "Other");
  EXPECT_FALSE(Starts().back().loop);
  musicSystem->Stop();
  EXPECT_FALSE(musicSystem->Source()->isPlaying());
}

TEST_F(SoundTest, TheMusicSwitchPausesAndResumesOnlyTheFirstUntypedTrack) {
  EventRecorder<MusicStatusChangedEvent> changes("music");
  musicSystem->Play("Other", MusicType::None);  // the first track of type None
  EXPECT_FALSE(musicSystem->ChangeMusicStatus());
  EXPECT_FALSE(musicSystem->Source()->isPlaying());
  // Paused and not stopped, so switching the music on again can resume the track.
  EXPECT_TRUE(musicSystem->Source()->isPaused());
  musicSystem->Play("Other", MusicType::None);  // switched off: nothing starts
  EXPECT_EQ(Starts().size(), 1u);
  EXPECT_TRUE(musicSystem->ChangeMusicStatus());
  EXPECT_TRUE(musicSystem->Source()->isPlaying());
  EXPECT_EQ(changes.count(), 2);

  // Switching on looks for the first track of type None, which is Other, but the paused clip is
  // Theme. The two differ, so the source stays silent although the switch reports that music is
  // on.
  musicSystem->Play("Theme", MusicType::None);  // typed Music1: the switch's resume misses it
  musicSystem->ChangeMusicStatus();
  musicSystem->ChangeMusicStatus();
  EXPECT_FALSE(musicSystem->Source()->isPlaying());
  EXPECT_TRUE(changes.last()->MusicStatus);
}

}  // namespace
}  // namespace flow_test
