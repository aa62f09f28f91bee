// Sound through SDL_mixer: clips resampled for their pitch, one chunk per clip and pitch,
// voices on mixer channels, a real output written to a file by SDL's disk driver, and a
// machine with no output at all. The vibration device on a machine without one.
#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "backends/sdl/audio/SdlAudioDevice.h"
#include "backends/sdl/audio/SdlHaptics.h"
#include "engine/audio/ClipSynth.h"
#include "engine/platform/Log.h"

namespace {

using eng::sdl::SdlAudioDevice;

// Sample i is i / samples, so 1000 samples climb from 0 to 0.999 without two being alike. The
// steady rise lets a test tell forwards from backwards and see which source sample an output frame
// came from.
eng::ClipRef Ramp(int frequency, int samples) {
  std::vector<float> data(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i) data[static_cast<std::size_t>(i)] = static_cast<float>(i) / static_cast<float>(samples);
  return std::make_shared<const eng::AudioClip>("Ramp", frequency, std::move(data));
}

// The expected frame count is 1000 * 44100 / clip rate / |pitch|: a 22050 Hz clip at pitch 1 gives
// 2000 frames, and pitch 2 on a 44100 Hz clip gives 500. A negative pitch keeps the length and
// reverses the order.
TEST(SdlAudioResampleTest, PitchChangesTheLengthAndTheDirectionOfWhatIsHeard) {
  struct Case {
    int clipRate;
    float pitch;
    std::size_t frames;
  };
  for (const Case& c : {Case{44100, 1, 1000}, Case{44100, 2, 500}, Case{44100, 0.5f, 2000}, Case{22050, 1, 2000},
                        Case{44100, -1, 1000}}) {
    const auto out = SdlAudioDevice::Resample(*Ramp(c.clipRate, 1000), c.pitch, 44100);
    // The result holds left and right samples in turn, so its size is twice the number of frames.
    EXPECT_EQ(out.size(), c.frames * 2) << c.clipRate << " Hz at " << c.pitch;
  }
  const auto forwards = SdlAudioDevice::Resample(*Ramp(44100, 1000), 1, 44100);
  const auto backwards = SdlAudioDevice::Resample(*Ramp(44100, 1000), -1, 44100);
  const auto doubled = SdlAudioDevice::Resample(*Ramp(44100, 1000), 2, 44100);
  // Index 1998 is the left sample of the last frame, number 999.
  EXPECT_LT(forwards[0], forwards[1998]);
  EXPECT_GT(backwards[0], backwards[1998]);
  EXPECT_EQ(forwards[0], forwards[1]);  // both ears
  // Index 200 is the left sample of frame 100, which at pitch 2 must match frame 200 of the
  // unchanged clip, at index 400.
  EXPECT_EQ(doubled[200], forwards[400]);  // twice as fast: every other sample
  EXPECT_TRUE(SdlAudioDevice::Resample(*Ramp(44100, 1000), 0, 44100).empty());
}

class SdlAudioDeviceTest : public ::testing::Test {
 protected:
  // SDL reads the driver's name and the file to write when the audio is opened, so both variables
  // must be set before Open. The final 1 replaces a value left behind by another test in the same
  // process.
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    device = SdlAudioDevice::Open();
    ASSERT_NE(device, nullptr);
  }
  // The device goes first, so that the output is closed before its file is removed. A test may
  // already have reset the device; resetting it again does nothing.
  void TearDown() override {
    device.reset();
    std::filesystem::remove(file);
  }
  eng::VoiceRequest Request(eng::ClipRef clip, float pitch, bool loop = false) {
    eng::VoiceRequest request;
    request.clip = std::move(clip);
    request.pitch = pitch;
    request.loop = loop;
    return request;
  }
  // The process id keeps test programs that run at the same time from writing to each other's
  // file.
  std::filesystem::path file = std::filesystem::temp_directory_path() / ("tavron-disk-audio-" + std::to_string(getpid()));
  std::unique_ptr<SdlAudioDevice> device;
  eng::ClipRef tone = eng::ClipSynth(0.5f).Tone(eng::Wave::Sine, 0, 0.5f, 440, 440, 1, {0.001f, 10}).Build("Tone");
};

TEST_F(SdlAudioDeviceTest, AClipIsResampledOncePerPitchAndItsVoicesPlayOnChannels) {
  // This voice loops, so it cannot run out while the pause, resume and stop checks are under way.
  const eng::VoiceId first = device->Start(Request(tone, 1.5f, true));
  const eng::VoiceId second = device->Start(Request(tone, 1.5f));
  const eng::VoiceId third = device->Start(Request(tone, 0.8f));
  ASSERT_NE(first, 0u);
  EXPECT_NE(first, second);
  // Three voices but two pitches, 1.5 and 0.8: the second voice shares the chunk of the first,
  // although one loops and the other does not.
  EXPECT_EQ(device->cachedChunks(), 2u);
  EXPECT_TRUE(device->IsAlive(first));
  EXPECT_TRUE(device->IsAlive(third));

  device->Pause(first);
  EXPECT_TRUE(device->IsPaused(first));
  // A paused voice still counts as alive; it takes Stop to end it.
  EXPECT_TRUE(device->IsAlive(first));
  device->Resume(first);
  EXPECT_FALSE(device->IsPaused(first));
  device->Stop(first);
  EXPECT_FALSE(device->IsAlive(first));
  // Its channel goes to the next voice, which the stopped one does not answer for.
  const eng::VoiceId next = device->Start(Request(tone, 1));
  EXPECT_TRUE(device->IsAlive(next));
  EXPECT_FALSE(device->IsAlive(first));
  // Stopping a voice that has already ended must not touch the voice that has taken over its
  // channel, so an id has to stand for one voice and not for a channel.
  device->Stop(first);
  EXPECT_TRUE(device->IsAlive(next));

  // Id 0 means that nothing was started. A pitch of 0, which resamples to nothing, and a missing
  // clip both end here.
  EXPECT_EQ(device->Start(Request(tone, 0)), 0u);
  EXPECT_EQ(device->Start(Request(nullptr, 1)), 0u);
}

TEST_F(SdlAudioDeviceTest, WhatPlaysReachesTheOutput) {
  device->Start(Request(tone, 1, true));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  device.reset();  // closes the output, so the file is complete
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Size alone would also pass for a long silence, so the next check looks for at least one byte
  // that is not zero.
  ASSERT_GT(bytes.size(), 1000u);
  EXPECT_TRUE(std::any_of(bytes.begin(), bytes.end(), [](char b) { return b != 0; }));
}

TEST(SdlAudioWithoutOutputTest, NoOutputMeansNoDeviceAndALogLine) {
  // The variable stays set for the rest of the process; the fixture above writes its own driver
  // name over it before each of its tests.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  bool said = false;
  eng::Log::SetFilterLogType(eng::LogType::Log);
  // rfind with position 0 tests whether the text starts with the prefix, and |= keeps the answer
  // when other lines follow. The listener refers to a local variable, so it has to be removed
  // before the test returns.
  const int id = eng::Log::AddListener([&](eng::LogType, const std::string& text) { said |= text.rfind("Sound: ", 0) == 0; });
  EXPECT_EQ(SdlAudioDevice::Open(), nullptr);
  eng::Log::RemoveListener(id);
  EXPECT_TRUE(said);
}

TEST(SdlHapticsTest, AMachineWithoutAVibratorSupportsNothingAndSaysSoOnce) {
  int said = 0;
  eng::Log::SetFilterLogType(eng::LogType::Log);
  // The comparison adds 0 or 1, so this counts the matching lines. Listening starts before Open,
  // so a line written while opening is counted too.
  const int id = eng::Log::AddListener([&](eng::LogType, const std::string& text) { said += text.rfind("Haptics: ", 0) == 0; });
  auto haptics = eng::sdl::SdlHaptics::Open();
  if (haptics->IsSupported()) GTEST_SKIP() << "this machine has a vibration device";
  // Playing and pumping without a vibrator are accepted quietly: neither may add a second line to
  // the count checked below.
  haptics->Play(eng::HapticPreset::Failure);
  haptics->Pump(10);
  EXPECT_FALSE(haptics->IsSupported());
  eng::Log::RemoveListener(id);
  EXPECT_EQ(said, 1);
}

}  // namespace
