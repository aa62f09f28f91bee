// The vibration switch and its cues on the headless vibrator, which writes down every
// preset it is asked to play (and can say the device has none).
#include <gmock/gmock.h>

#include "engine/base/Time.h"
#include "game/feedback/vibration/VibrationSystem.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace flow_test {
namespace {

using eng::HapticPreset;
using VelkGames::Systems::Vibrations::VibrationChangeEvent;
using VelkGames::Systems::Vibrations::VibrationSystem;

class VibrationTest : public FlowTest {
 protected:
  // Support is set before Boot, so the component already finds the chosen answer when it wakes.
  // Being void lets this use ASSERT_NE, whose failure leaves Start only, not the calling test.
  void Start(bool supported) {
    backend.haptics().setSupported(supported);
    Boot([] { eng::GameObject::Create("VibrationSystem")->AddComponent<VibrationSystem>(); });
    vibration = Velk::FindRegistered<VibrationSystem>();
    ASSERT_NE(vibration, nullptr);
  }
  // Refers to the backend's live list, which keeps growing over a test until Clear is called on
  // it.
  const std::vector<HapticPreset>& played() { return backend.haptics().played(); }
  VibrationSystem* vibration = nullptr;
};

TEST_F(VibrationTest, AFirstRunStartsSwitchedOffAndSwitchingOnConfirmsWithOneMediumTap) {
  Start(true);
  // Listens only after Start, so the count covers just the two flips below: one on, one off.
  EventRecorder<VibrationChangeEvent> changes("vibration");
  EXPECT_FALSE(vibration->IsVibrationEnabled());
  EXPECT_TRUE(vibration->isSupported);
  vibration->TriggerLight();
  EXPECT_TRUE(played().empty());
  EXPECT_TRUE(vibration->ChangeVibrationStatus());
  EXPECT_THAT(played(), ::testing::ElementsAre(HapticPreset::MediumImpact));
  EXPECT_TRUE(changes.last()->VibrationStatus);
  EXPECT_FALSE(vibration->ChangeVibrationStatus());  // switching off gives none
  EXPECT_EQ(played().size(), 1u);
  EXPECT_EQ(changes.count(), 2);
}

TEST_F(VibrationTest, ADeviceWithoutHapticsNeverPlaysButTheSwitchStillFlips) {
  Start(false);
  EventRecorder<VibrationChangeEvent> changes("vibration");
  EXPECT_FALSE(vibration->isSupported);
  EXPECT_TRUE(vibration->ChangeVibrationStatus());
  vibration->TriggerHeavy();
  vibration->TriggerHaptic(HapticPreset::Success);
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(changes.count(), 1);
}

TEST_F(VibrationTest, TheTriggersPlayTheirPresets) {
  Start(true);
  // Unlike ChangeVibrationStatus, this setter gives no confirming tap: the expected list opens
  // with Selection. No frame passes between the seven triggers either, so they are not throttled
  // against each other.
  vibration->SetIsVibrationEnabled(true);
  vibration->TriggerSelection();
  vibration->TriggerSuccess();
  vibration->TriggerWarning();
  vibration->TriggerFailure();
  vibration->TriggerLight();
  vibration->TriggerMedium();
  vibration->TriggerHeavy();
  EXPECT_THAT(played(), ::testing::ElementsAre(HapticPreset::Selection, HapticPreset::Success, HapticPreset::Warning,
                                               HapticPreset::Failure, HapticPreset::LightImpact,
                                               HapticPreset::MediumImpact, HapticPreset::HeavyImpact));
}

TEST_F(VibrationTest, TheThrottledTriggerDropsARequestWithinAFiftiethOfASecond) {
  Start(true);
  vibration->SetIsVibrationEnabled(true);
  // This is static and outlives the fixture, while each test gets a fresh engine, so a time left
  // by an earlier test has to be cleared.
  VibrationSystem::lastHapticTime = 0;
  struct Case {
    double gap;
    size_t played;
  };
  // Frames of 0.01 s: two requests `gap` apart.
  backend.setFrameSeconds(0.01);
  // A second request 0.03 s after the first is dropped and one 0.06 s after it plays, so the limit
  // lies between those gaps.
  for (const Case& c : {Case{0.03, 1}, Case{0.06, 2}}) {
    backend.haptics().Clear();
    engine.RunFrames(20);  // well clear of the last pattern
    vibration->TriggerHaptic(HapticPreset::LightImpact);
    // Adding 0.5 rounds to whole frames, 3 and 6 here, even if the division lands just under.
    engine.RunFrames(static_cast<int>(c.gap / 0.01 + 0.5));
    vibration->TriggerHaptic(HapticPreset::LightImpact);
    EXPECT_EQ(played().size(), c.played) << "gap " << c.gap;
  }
}

TEST_F(VibrationTest, TheSwitchIsSavedUnderItsKey) {
  Start(true);
  vibration->ChangeVibrationStatus();
  // Boot turns periodic saving off, so the pause, handled in the next frame, is what writes the
  // file. Read then reloads it, and the false default makes a missing key fail the check.
  backend.InjectPause(true);
  engine.Frame();
  auto* store = Velk::FindRegistered<VelkGames::Systems::Save::SaveSystem>();
  store->Read();
  EXPECT_TRUE(store->Get<bool>(VibrationSystem::IS_VIBRATION_ENABLED_KEY, false));
}

}  // namespace
}  // namespace flow_test
