// The whole game's sounds, music and haptic taps, heard through the headless backend's
// recording output: a level played by taps, the switches, the music through a pause, and
// the switches kept across a restart.
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include "game/feedback/sound/GameSounds.h"
#include "game/feedback/sound/MusicSystem.h"
#include "game/feedback/sound/SoundSystem.h"
#include "game/feedback/vibration/VibrationSystem.h"
#include "tests/game/e2e/GameSession.h"

namespace e2e_test {
namespace {

using eng::AudioRecord;
using eng::HapticPreset;
using VelkGames::Systems::Sounds::GameAudioLibrary;
using VelkGames::Systems::Sounds::MusicSystem;
using VelkGames::Systems::Sounds::Sound;
using VelkGames::Systems::Sounds::SoundSystem;
using VelkGames::Systems::Vibrations::VibrationSystem;

// The tests here share one pattern: bring the game to a shown level, clear the backend's
// recording, act as the player would, then compare what was recorded. The recorders run from the
// start of the game, so a test that skips the clearing also sees what the loading produced.
class SoundAndHapticsTest : public GameSession {
 protected:
  // Returns once the level is up, so the taps a test sends next meet a finished board.
  void StartShown() {
    WriteTwoTapCatalogue(12);
    Start();
    RunUntilLevelShown();
  }
  // The first tap lifts the screw out of "pin" and the second drives it into "free", which lets
  // the plate go. The ASSERT leaves this helper alone: after a failed wait the calling test still
  // runs on, already marked as failed.
  void PlayLevel() {
    TapHole("pin");
    TapHole("free");
    ASSERT_TRUE(engine.RunUntil([&] { return states->IsGameWon(); }, 300));
  }
  // The clips started, in order, leaving out the music.
  std::vector<std::string> SoundsHeard() {
    std::vector<std::string> clips;
    // Music is told apart by the source that played it, not by its clip name, so a new track needs
    // no change here.
    for (const AudioRecord& start : backend.audio().Starts())
      if (start.source != "MusicAudioSource") clips.push_back(start.clip);
    return clips;
  }
  // A name that is not in the library throws, which fails the test instead of comparing against a
  // made-up entry.
  static const Sound& PuzzleSound(const char* name) {
    for (const Sound& sound : GameAudioLibrary().puzzleSounds)
      if (sound.name == name) return sound;
    throw std::logic_error(name);
  }
  bool MusicPlaying() { return Velk::FindRegistered<MusicSystem>()->Source()->isPlaying(); }
};

TEST_F(SoundAndHapticsTest, ALevelPlayedByTapsSoundsEachMoveAndTheWin) {
  StartShown();
  // Drops the music's start recorded during loading. The loop below looks up each remaining clip
  // among the puzzle sounds, where a music clip would throw.
  backend.audio().Clear();
  PlayLevel();
  // The win is decided inside the plate's leaving, so its phrase may start first.
  EXPECT_THAT(SoundsHeard(), ::testing::UnorderedElementsAre("ScrewUp", "ScrewSetSlot", "BlockOut", "LevelWon"));
  const auto starts = backend.audio().Starts();
  for (const AudioRecord& start : starts) {
    if (start.clip == "LevelWon") {
      EXPECT_EQ(start.source, "SoundAudioSource");
      // The win's phrase comes from another source, so the lookup and the checks for board sounds
      // do not apply to it.
      continue;
    }
    const Sound& sound = PuzzleSound(start.clip.c_str());
    EXPECT_EQ(start.source, "BoardFeedback") << start.clip;
    EXPECT_EQ(start.group, "Sounds");
    EXPECT_FLOAT_EQ(start.pitch, sound.pitch) << start.clip;
    // The first sound plays as the board source's own clip at its volume; the others layer
    // on top at their own volume.
    EXPECT_FLOAT_EQ(start.volume, start.oneShot ? sound.volume : 1.0f) << start.clip;
  }
  // The first two starts belong to the screw's lift and its landing, ahead of the plate's leaving,
  // so these positions hold whichever of the last two sounds comes first.
  EXPECT_FALSE(starts[0].oneShot);
  EXPECT_TRUE(starts[1].oneShot);
}

TEST_F(SoundAndHapticsTest, SwitchedOffSoundsAreSilentAtOnceWhileTheMusicPlaysOn) {
  StartShown();
  EXPECT_TRUE(MusicPlaying());
  // The call flips the switch rather than setting it. Sounds start switched on in a fresh folder,
  // so one call silences them.
  Velk::FindRegistered<SoundSystem>()->ChangeSoundStatus();
  backend.audio().Clear();
  PlayLevel();
  EXPECT_TRUE(SoundsHeard().empty());
  EXPECT_TRUE(MusicPlaying());
}

TEST_F(SoundAndHapticsTest, ScrewMovesTapOnlyWithVibrationSwitchedOnAndSupported) {
  StartShown();
  PlayLevel();
  EXPECT_TRUE(backend.haptics().played().empty()) << "vibration starts off";

  // The first level is already won, so a fresh board is loaded before the same two taps can be
  // played again.
  levels->ConfigureAndLoadLevel();
  RunUntilLevelShown();
  Velk::FindRegistered<VibrationSystem>()->ChangeVibrationStatus();
  backend.haptics().Clear();
  PlayLevel();
  // Two entries for two taps: one for lifting the screw and one for setting it down.
  EXPECT_THAT(backend.haptics().played(), ::testing::ElementsAre(HapticPreset::LightImpact, HapticPreset::LightImpact));
}

TEST_F(SoundAndHapticsTest, TheMusicLoopsAndPausesWhileTheGameIsAwayOrItsSwitchIsOff) {
  StartShown();
  // Read without clearing first, because the start being examined happened while the game was
  // loading.
  const auto music = backend.audio().Starts();
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music[0].clip, "Music1");
  EXPECT_EQ(music[0].group, "Music");
  EXPECT_TRUE(music[0].loop);
  backend.InjectPause(true);
  // The injected pause reaches the game when a frame runs, so the check has to come after one.
  engine.Frame();
  EXPECT_FALSE(MusicPlaying());
  backend.InjectPause(false);
  engine.Frame();
  EXPECT_TRUE(MusicPlaying());

  auto* system = Velk::FindRegistered<MusicSystem>();
  system->ChangeMusicStatus();
  EXPECT_FALSE(MusicPlaying());
  system->ChangeMusicStatus();
  EXPECT_TRUE(MusicPlaying()) << "the game's track comes back with its switch";
  // Nothing was cleared since the launch, so this counts over the whole run. The track came back
  // twice, after the pause and after the switch, and playing it afresh either time would raise the
  // count above 1.
  int musicStarts = 0;
  for (const AudioRecord& start : backend.audio().Starts()) musicStarts += start.clip == "Music1";
  EXPECT_EQ(musicStarts, 1) << "resumed, never restarted";
}

class SwitchRestartTest : public SoundAndHapticsTest {
 protected:
  // A first run in a child process: switches all three, is sent to the background (the store
  // saves there) and quits.
  bool FirstRun() {
    // Expectations that fail in the child would not reach the parent's results, so the child
    // reports through its exit code alone.
    const pid_t child = fork();
    if (child == 0) {
      Start();
      if (!engine.RunUntil([&] { return LevelShown(); }, 300)) _exit(1);
      Velk::FindRegistered<SoundSystem>()->ChangeSoundStatus();
      Velk::FindRegistered<MusicSystem>()->ChangeMusicStatus();
      Velk::FindRegistered<VibrationSystem>()->ChangeVibrationStatus();
      // The pause and its frame have to come before Quit, since quitting by itself does not write
      // the switches.
      backend.InjectPause(true);
      engine.Frame();
      engine.Quit();
      // Ends the child without unwinding, so neither the fixture's teardown nor the test runner's
      // own reporting runs a second time there.
      _exit(0);
    }
    int status = 0;
    // A failed fork is tested first: waitpid given -1 would wait for whichever child ended next.
    if (child < 0 || waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
};

TEST_F(SwitchRestartTest, TheSwitchesStayAsThePlayerLeftThemAfterARestart) {
  WriteTwoTapCatalogue(12);
  ASSERT_TRUE(FirstRun());
  Start();
  RunUntilLevelShown();
  // One flip each from the defaults: sound on to off, music on to off, vibration off to on. All
  // three differ from a fresh start, so defaults loaded by mistake would fail here.
  EXPECT_FALSE(Velk::FindRegistered<SoundSystem>()->IsSoundEnabled());
  EXPECT_FALSE(Velk::FindRegistered<MusicSystem>()->IsMusicEnabled());
  EXPECT_TRUE(Velk::FindRegistered<VibrationSystem>()->IsVibrationEnabled());
  EXPECT_TRUE(backend.audio().Starts().empty()) << "no music with its switch off";
  backend.haptics().Clear();
  PlayLevel();
  // Still the full list since this launch, so it covers the loading, both taps and the win.
  EXPECT_TRUE(backend.audio().Starts().empty());
  EXPECT_EQ(backend.haptics().played().size(), 2u);
}

}  // namespace
}  // namespace e2e_test
