// The cameras found by tag, points carried from the board's camera to the interface's, the
// camera shake, and slow motion.
#include <gmock/gmock.h>

#include "engine/base/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/feedback/CameraSystem.h"
#include "game/feedback/TimeScaleSystem.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace flow_test {
namespace {

using VelkGames::Systems::Cameras::CameraSystem;
using VelkGames::Systems::TimeScale::TimeScaleSystem;

// Cases boot the game's systems, call the camera or time scale system directly, and step whole
// frames to see the effect. Camera cases make their own tagged cameras after the boot, because the
// system finds cameras by tag when asked. Time cases count real time in frames at 60 a second, so
// slow motion does not stretch their waits. Frames have to run for a shake or a restore to
// progress.
class CameraSystemTest : public FlowTest {
 protected:
  void SetUp() override {
    eng::Screen::SetSize(1080, 1920);
    Boot();
    cameras = Velk::GetSystem<CameraSystem>();
  }
  static eng::Camera* MakeCamera(const char* tag, eng::Vector3 at) {
    auto* camera = eng::GameObject::Create(tag)->AddComponent<eng::Camera>();
    camera->gameObject()->setTag(tag);
    camera->transform()->setPosition(at);
    return camera;
  }
  CameraSystem* cameras = nullptr;
};

TEST_F(CameraSystemTest, CamerasAreFoundByTagAndFoundAgainOnceDestroyed) {
  // Asked before any camera exists. The null answer must not be remembered, as the same call has
  // to find the camera made next.
  EXPECT_EQ(cameras->MainCamera(), nullptr);
  eng::Camera* main = MakeCamera("MAINCamera", eng::Vector3(0, 0, -10));
  eng::Camera* ui = MakeCamera("UICamera", eng::Vector3(0));
  EXPECT_EQ(cameras->MainCamera(), main);
  EXPECT_EQ(cameras->UICamera(), ui);
  // Destroyed at once, so the replacement is the one object left with this tag.
  eng::DestroyImmediate(main->gameObject());
  eng::Camera* replacement = MakeCamera("MAINCamera", eng::Vector3(0, 0, -5));
  EXPECT_EQ(cameras->MainCamera(), replacement);
}

TEST_F(CameraSystemTest, APointOfTheBoardLandsOnTheSameScreenPointInTheInterfaceWorld) {
  eng::Camera* main = MakeCamera("MAINCamera", eng::Vector3(0, 0, -10));
  // Standing 500 units aside, this camera would show the board point elsewhere if its coordinates
  // were passed through unchanged.
  eng::Camera* ui = MakeCamera("UICamera", eng::Vector3(500, 0, 0));
  ui->setOrthographic(true);
  const eng::Vector3 boardPoint(1.5f, -2, 0);
  const eng::Vector3 uiPoint = cameras->FromMainWorldPointToUIWorldPoint(boardPoint);
  const eng::Vector3 onScreenMain = main->WorldToScreenPoint(boardPoint);
  const eng::Vector3 onScreenUi = ui->WorldToScreenPoint(uiPoint);
  EXPECT_NEAR(onScreenUi.x, onScreenMain.x, 0.01);
  EXPECT_NEAR(onScreenUi.y, onScreenMain.y, 0.01);
  EXPECT_NEAR(onScreenUi.z, onScreenMain.z, 0.01);
}

TEST_F(CameraSystemTest, AShakePutsTheCameraBackAndASecondShakeFirstEndsTheFirst) {
  eng::Camera* main = MakeCamera("MAINCamera", eng::Vector3(0, 0, -10));
  const eng::Vector3 rest = main->transform()->position();
  // With no camera given, the main camera is shaken.
  cameras->Shake(nullptr, 1.0f, 0.5f, 10, 90, false);
  engine.RunFrames(10);
  EXPECT_NE(main->transform()->position(), rest);
  // The second starts from where the first put the camera back, not from a shaken spot.
  cameras->Shake(main, 0.2f, 0.5f, 10, 90, true);
  // Checked before any frame runs, so the call itself must have put the camera back.
  EXPECT_EQ(main->transform()->position(), rest);
  engine.RunFrames(30);
  EXPECT_EQ(main->transform()->position(), rest);
  EXPECT_FALSE(eng::Tweens::IsTweening(main->transform()));
}

TEST_F(CameraSystemTest, ShakingWithNoCameraDoesNothing) {
  cameras->Shake(nullptr, 1.0f, 0.5f, 10, 90, false);
  EXPECT_EQ(eng::Tweens::ActiveCount(), 0);
}

TEST_F(CameraSystemTest, ACameraDestroyedMidShakeEndsTheShake) {
  eng::Camera* main = MakeCamera("MAINCamera", eng::Vector3(0, 0, -10));
  cameras->Shake(main, 1.0f, 0.5f, 10, 90, false);
  // One frame gets the shake under way, so the camera is destroyed while its tween is active.
  engine.Frame();
  eng::DestroyImmediate(main->gameObject());
  engine.RunFrames(3);
  EXPECT_EQ(eng::Tweens::ActiveCount(), 0);
}

class TimeScaleSystemTest : public FlowTest {
 protected:
  void SetUp() override {
    Boot();
    time = Velk::GetSystem<TimeScaleSystem>();
  }
  // Runs frames for `seconds` of real time.
  void RunRealSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
  TimeScaleSystem* time = nullptr;
};

TEST_F(TimeScaleSystemTest, ANewSlowDownReplacesTheRunningOneAndCountsFromItsOwnCall) {
  time->SetSlower(0.2f, 1);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.2f);
  RunRealSeconds(0.5);
  time->SetSlower(0.5f, 1);
  // The first slow-down would end at 1 s and the second, called at 0.5 s, ends at 1.5 s. This
  // check falls at 1.25 s and the last one at 1.6 s.
  RunRealSeconds(0.75);  // past the first slow-down's end
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.5f);
  RunRealSeconds(0.35);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
}

TEST_F(TimeScaleSystemTest, APendingRestoreRunsEvenAfterTimeWasStopped) {
  time->SetSlower(0.3f, 1);
  time->SetTimeScale(0);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
  // The restore has to count real time, since scaled time stands still at 0. It sets the scale to
  // 1, not back to the 0 that was set in between.
  RunRealSeconds(1.1);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
}

}  // namespace
}  // namespace flow_test
