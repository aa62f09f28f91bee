// Audio sources on the headless output (which writes down every voice), the clip
// synthesiser, the roll-off curve, and the haptics package with no device.
#include <gmock/gmock.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/audio/AnimationCurve.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/haptics/Haptics.h"
#include "engine/platform/Log.h"

namespace {

using eng::AudioRecord;

// The tone fills the clip from start to end, so the clip lasts exactly the given seconds, which
// the tests below convert into frames.
eng::ClipRef Beep(const char* name, float seconds) {
  return eng::ClipSynth(seconds).Tone(eng::Wave::Sine, 0, seconds, 440, 440, 1, {}).Build(name);
}

// A frame lasts 0.1 s and the clip 0.35 s, so at normal pitch a voice needs four frames to run
// out. The engine is built on the backend, so their order matters.
class AudioSourceTest : public ::testing::Test {
 protected:
  eng::AudioSource* MakeSource() {
    auto* source = eng::GameObject::Create("Speaker")->AddComponent<eng::AudioSource>();
    source->setOutputAudioMixerGroup(group);
    return source;
  }
  eng::HeadlessBackend backend{0.1};
  eng::Engine engine{backend};
  // A volume of one half makes it visible in every recorded start whether the group was applied.
  eng::MixerGroupRef group = std::make_shared<eng::AudioMixerGroup>(eng::AudioMixerGroup{"Bus", 0.5f});
  eng::ClipRef clip = Beep("Beep", 0.35f);
};

TEST_F(AudioSourceTest, ItsClipPlaysThroughItsGroupUntilItEndsOrIsStopped) {
  eng::AudioSource* source = MakeSource();
  source->setClip(clip);
  source->setVolume(0.8f);
  source->setPitch(2);
  source->Play();
  ASSERT_EQ(backend.audio().Starts().size(), 1u);
  const AudioRecord start = backend.audio().Starts()[0];
  EXPECT_EQ(start.clip, "Beep");
  // The source's 0.8 times the group's 0.5.
  EXPECT_FLOAT_EQ(start.volume, 0.4f);  // the group's half
  EXPECT_FLOAT_EQ(start.pitch, 2);
  EXPECT_EQ(start.group, "Bus");
  EXPECT_TRUE(source->isPlaying());
  engine.RunFrames(2);  // 0.2 s at twice the rate: the 0.35 s clip is over
  EXPECT_FALSE(source->isPlaying());

  source->setLoop(true);
  source->Play();
  // One second at twice the rate is 2 s of sound, over five lengths of the clip, so only looping
  // can keep it going.
  engine.RunFrames(10);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // Stopping must give the voice back to the output, not just change what the source reports.
  EXPECT_EQ(backend.audio().liveVoices(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsTheClipAndItsOneShotsAndUnPauseGoesOn) {
  eng::AudioSource* source = MakeSource();
  source->setClip(clip);
  source->Play();
  // This makes a second voice beside the clip's own, and Pause has to hold both.
  source->PlayOneShot(clip, 0.5f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  // Two seconds pass, far longer than the 0.35 s that either voice lasts.
  engine.RunFrames(20);
  EXPECT_EQ(backend.audio().liveVoices(), 2);  // paused voices do not run out
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  // 0.5 s is enough for both to finish, as they had played nothing before the pause.
  engine.RunFrames(5);
  EXPECT_EQ(backend.audio().liveVoices(), 0);
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndLeaveTheSourceAsItWas) {
  eng::AudioSource* source = MakeSource();
  source->setVolume(0.6f);
  for (int i = 0; i < 12; ++i) source->PlayOneShot(clip, 0.5f);  // more than it keeps track of
  const auto starts = backend.audio().Starts();
  ASSERT_EQ(starts.size(), 12u);
  EXPECT_TRUE(starts[0].oneShot);
  // Source volume, the shot's own volume and the group's are multiplied: 0.6 * 0.5 * 0.5 = 0.15.
  EXPECT_FLOAT_EQ(starts[0].volume, 0.6f * 0.5f * 0.5f);
  // A one-shot neither becomes the source's clip nor makes the source count as playing.
  EXPECT_EQ(source->clip(), nullptr);
  EXPECT_FALSE(source->isPlaying());
  source->Stop();  // stops those it still tracks; the oldest play out
  // 12 were started and 4 remain, so the source keeps track of the latest 8.
  EXPECT_EQ(backend.audio().liveVoices(), 4);
  // A null clip is ignored without an error, and the number of starts stays at 12.
  source->PlayOneShot(nullptr);
  EXPECT_EQ(backend.audio().Starts().size(), 12u);
}

TEST_F(AudioSourceTest, SettingsAreClampedAndADestroyedSourceFallsSilent) {
  eng::AudioSource* source = MakeSource();
  source->setVolume(4);
  source->setPitch(-9);
  // Volume is held to at most 1 and pitch to at least -3. Negative pitch as such is allowed.
  EXPECT_FLOAT_EQ(source->volume(), 1);
  EXPECT_FLOAT_EQ(source->pitch(), -3);
  source->setClip(clip);
  // A looping voice would never end by itself, so the silence below can come only from destroying
  // the source.
  source->setLoop(true);
  source->Play();
  eng::DestroyImmediate(source->gameObject());
  EXPECT_EQ(backend.audio().liveVoices(), 0);
}

TEST(ClipSynthTest, ClipsAreTheSameOnEveryRunNormalisedAndFreeOfEndClicks) {
  // Runs the whole recipe afresh on each call, so the two clips share no samples and equal data
  // means the synthesis repeats exactly.
  auto make = [] {
    return eng::ClipSynth(0.1f).Tone(eng::Wave::Triangle, 0, 0.1f, 300, 900, 0.3f, {}).Noise(0, 0.05f, 0.2f, {}, 0.5f, 7).Normalize(0.5f).Build("Zip");
  };
  eng::ClipRef a = make(), b = make();
  EXPECT_EQ(a->data(), b->data());
  // Equal sound does not make them one clip: each build gets an id of its own.
  EXPECT_NE(a->id(), b->id());
  // 0.1 s at the default rate of 44100 samples a second.
  EXPECT_EQ(a->samples(), 4410);
  float peak = 0;
  for (float s : a->data()) peak = std::max(peak, std::abs(s));
  EXPECT_NEAR(peak, 0.5f, 1e-5);
  // A last sample far from zero would be heard as a click when the sound stops.
  EXPECT_NEAR(a->data().back(), 0, 1e-3);

  // The peak here is 0, so scaling by 1 / peak would divide by zero. The exact comparison below
  // would fail on the NaN that gives.
  eng::ClipRef silent = eng::ClipSynth(0.01f).Normalize(1).Build("Quiet");
  for (float s : silent->data()) EXPECT_EQ(s, 0);
}

TEST(ClipSynthTest, ADeferredClipIsWrittenOnItsFirstReadExactlyAsAtOnce) {
  // One recipe is used for both clips, so a difference can come only from when it is run. Its
  // second tone runs from 0.07 to 0.13 s, past the 0.1 s end, so the wrap to the start is compared
  // too.
  auto write = [](eng::ClipSynth& synth) {
    synth.Tone(eng::Wave::Sine, 0.02f, 0.06f, 440, 440, 0.5f, {}).Tone(eng::Wave::Triangle, 0.07f, 0.06f, 300, 900, 0.4f, {})
        .Normalize(0.9f);
  };
  eng::ClipSynth now(0.1f, 8000, true);
  write(now);
  const eng::ClipRef atOnce = now.Build("Now");
  int written = 0;
  // The recipe is kept and run later, and it refers to locals of this test, so those must live
  // until the first read.
  const eng::ClipRef deferred = eng::ClipSynth::Deferred("Later", 0.1f, [&](eng::ClipSynth& synth) {
    ++written;
    write(synth);
  }, 8000, true);
  // Creating the clip must not run the recipe.
  EXPECT_EQ(written, 0);
  EXPECT_EQ(deferred->samples(), atOnce->samples());
  EXPECT_FLOAT_EQ(deferred->length(), atOnce->length());
  EXPECT_EQ(deferred->data(), atOnce->data());
  // The second read must hand out the samples kept from the first, which is why the count below
  // stays at 1.
  EXPECT_EQ(deferred->data(), atOnce->data());
  EXPECT_EQ(written, 1);

  // A recipe that gives the wrong length is held to the clip's, and one that throws leaves
  // silence of that length behind.
  const eng::AudioClip shortOne("Short", 100, 5, [] { return std::vector<float>{0.5f, 2.0f}; });
  // Of the five samples promised two are given. The 2.0 is clamped to 1 and the missing three are
  // filled with zeros.
  EXPECT_EQ(shortOne.data(), (std::vector<float>{0.5f, 1.0f, 0, 0, 0}));
  const eng::AudioClip failing("Failing", 100, 3, []() -> std::vector<float> { throw std::runtime_error("no"); });
  // Only the first read throws. The next one finds three zeros and does not run the recipe again.
  EXPECT_THROW(failing.data(), std::runtime_error);
  EXPECT_EQ(failing.data(), (std::vector<float>{0, 0, 0}));
  EXPECT_THROW(eng::AudioClip("Negative", 100, -1, nullptr), std::invalid_argument);
}

TEST(ClipSynthTest, ALoopableClipWrapsATailPastItsEndToItsStart) {
  eng::ClipSynth looped(0.1f, 1000, true), cut(0.1f, 1000, false);
  // At 1000 samples a second the clip has 100 samples and the tone covers 80 to 129. The 30 past
  // the end wrap to 0 to 29 in the looped clip and are lost in the other, so sample 10 tells them
  // apart.
  for (eng::ClipSynth* synth : {&looped, &cut}) synth->Tone(eng::Wave::Square, 0.08f, 0.05f, 100, 100, 1, {0.001f, 10});
  EXPECT_NE(looped.samples()[10], 0);
  EXPECT_EQ(cut.samples()[10], 0);
  // A sample rate of zero is refused when the clip is made.
  EXPECT_THROW(eng::AudioClip("Bad", 0, {}), std::invalid_argument);
}

TEST(AnimationCurveTest, ItPassesThroughItsKeysAndHoldsFlatOutside) {
  // Each key is a time, a value and two tangents, all flat here. The keys must be sorted by time
  // before the curve is evaluated.
  const eng::AnimationCurve falling({{1, 0, 0, 0}, {0, 1, 0, 0}});  // given out of order
  struct Case {
    float time, value;
  };
  for (const Case& c : {Case{-1, 1}, Case{0, 1}, Case{0.5f, 0.5f}, Case{1, 0}, Case{3, 0}})
    EXPECT_NEAR(falling.Evaluate(c.time), c.value, 1e-5) << c.time;
  EXPECT_LT(falling.Evaluate(0.25f), 1);
  // A straight line would give 0.75 at this time. With flat tangents the cubic gives 1 - (3 *
  // 0.0625 - 2 * 0.015625), about 0.84.
  EXPECT_GT(falling.Evaluate(0.25f), 0.75f);  // flat tangents: an ease, not a line
  // A curve without keys has nothing to hold and gives 0.
  EXPECT_EQ(eng::AnimationCurve().Evaluate(0.3f), 0);
}

TEST(HapticsTest, WithNoDeviceNothingIsSupportedAndThatIsLoggedOnce) {
  int notes = 0;
  eng::Log::SetFilterLogType(eng::LogType::Log);
  // Searching backwards from position 0 can match only at the start, so this counts messages that
  // begin with "Haptics" and ignores the rest.
  const int id = eng::Log::AddListener([&](eng::LogType, const std::string& text) { notes += text.rfind("Haptics", 0) == 0; });
  eng::Haptics::SetDevice(nullptr);
  EXPECT_FALSE(eng::Haptics::IsSupported());
  eng::Haptics::Play(eng::HapticPreset::HeavyImpact);
  EXPECT_FALSE(eng::Haptics::IsSupported());
  // The listener refers to the local counter, so it is removed before that goes out of scope.
  eng::Log::RemoveListener(id);
  EXPECT_EQ(notes, 1);
  // Patterns can be looked up with no device set. Each of the seven presets must have at least one
  // step, as the first is read without a check, and it must last some time.
  for (int preset = 0; preset <= 6; ++preset)
    EXPECT_GT(eng::Haptics::PatternOf(static_cast<eng::HapticPreset>(preset))[0].milliseconds, 0);
}

}  // namespace
