/*
 * Checks the tween shortcuts for transforms, UI elements and cameras by running a real engine on a
 * headless backend with a fixed time step. A test starts one or more tweens, runs a known number
 * of frames, and compares the animated object with its expected end or rest state. A table drives
 * the simple shortcuts through one shared test, while rotation modes, punches, shakes, targets and
 * destroyed objects have tests of their own. The tween list and its random seed are shared by the
 * whole program, so the fixture resets both before each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "backends/headless/HeadlessBackend.h"
#include "engine/animation/CameraTweens.h"
#include "engine/animation/TransformTweens.h"
#include "engine/animation/UiTweens.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace eng;

namespace {
// The engine is built on the backend, so backend has to stay declared first. The constructor's
// body runs after both exist, which is why it can create an object there.
class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() {
    Screen::SetSize(1080, 1920);
    // Tweens left by an earlier test would otherwise be counted by the checks on the active count.
    Tweens::ResetForTests();
    // A fixed seed gives the shakes the same path on each run, so their lower limits do not fail
    // now and then.
    Tweens::SetRandomSeed(7);
    object = GameObject::Create("piece");
  }
  // Half a second of tweening takes 30 frames at 60 a second; give it a few more.
  void PlayOut(float seconds = 0.5f) { engine.RunFrames(static_cast<int>(seconds * 60) + 3); }

  // Each frame advances the clock by a sixtieth of a second however long it really takes, so frame
  // counts can stand for time.
  HeadlessBackend backend{1.0 / 60.0};
  Engine engine{backend};
  GameObject* object = nullptr;
};

bool Near(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) { return glm::distance(a, b) < tolerance; }

// One shortcut, started on an object at local (0, 5, 0) under a parent at (7, 7, 7), and
// what the object must look like at the end.
struct ShortcutCase {
  const char* name;
  // Starts the tween and, for UI cases, also adds the component it works on, which is why
  // reachedEnd looks that component up again.
  std::function<void(GameObject&)> start;
  // Asked both part of the way and at the end, so a case needs an end value clearly different from
  // where the object starts.
  std::function<bool(GameObject&)> reachedEnd;
};

// The object starts at world (7, 12, 7), its parent's (7, 7, 7) plus its local (0, 5, 0). A world
// move of one axis keeps the other two of these, so x to 4 gives (4, 12, 7), while a local move
// keeps parts of (0, 5, 0). Rotations are judged by where they send a direction, because a
// quaternion and its negative are the same turn. 90 degrees about z, for one, sends right to up.
const ShortcutCase kShortcuts[] = {
    {"DOMove", [](GameObject& g) { DOMove(g.transform(), {1, 2, 3}, 0.5f); },
     [](GameObject& g) { return Near(g.transform().position(), {1, 2, 3}); }},
    {"DOMoveX keeps y and z", [](GameObject& g) { DOMoveX(g.transform(), 4, 0.5f); },
     [](GameObject& g) { return Near(g.transform().position(), {4, 12, 7}); }},
    {"DOMoveY", [](GameObject& g) { DOMoveY(g.transform(), -1, 0.5f); },
     [](GameObject& g) { return Near(g.transform().position(), {7, -1, 7}); }},
    {"DOMoveZ", [](GameObject& g) { DOMoveZ(g.transform(), 9, 0.5f); },
     [](GameObject& g) { return Near(g.transform().position(), {7, 12, 9}); }},
    {"DOLocalMove under a moved parent", [](GameObject& g) { DOLocalMove(g.transform(), {1, 0, 0}, 0.5f); },
     [](GameObject& g) { return Near(g.transform().localPosition(), {1, 0, 0}); }},
    {"DOLocalMoveX", [](GameObject& g) { DOLocalMoveX(g.transform(), 2, 0.5f); },
     [](GameObject& g) { return Near(g.transform().localPosition(), {2, 5, 0}); }},
    {"DOLocalMoveY", [](GameObject& g) { DOLocalMoveY(g.transform(), 2, 0.5f); },
     [](GameObject& g) { return Near(g.transform().localPosition(), {0, 2, 0}); }},
    {"DOLocalMoveZ", [](GameObject& g) { DOLocalMoveZ(g.transform(), 2, 0.5f); },
     [](GameObject& g) { return Near(g.transform().localPosition(), {0, 5, 2}); }},
    {"DOScale", [](GameObject& g) { DOScale(g.transform(), 0.5f, 0.5f); },
     [](GameObject& g) { return Near(g.transform().localScale(), Vector3(0.5f)); }},
    {"DORotate", [](GameObject& g) { DORotate(g.transform(), {0, 0, 90}, 0.5f); },
     [](GameObject& g) { return Near(g.transform().rotation() * kRight, kUp); }},
    {"DOLocalRotate", [](GameObject& g) { DOLocalRotate(g.transform(), {0, 90, 0}, 0.5f); },
     [](GameObject& g) { return Near(g.transform().localRotation() * kForward, kRight); }},
    {"DORotateQuaternion",
     [](GameObject& g) { DORotateQuaternion(g.transform(), QuaternionFromEuler({90, 0, 0}), 0.5f); },
     [](GameObject& g) { return Near(g.transform().rotation() * kUp, kForward); }},
    {"DOFade on a canvas group", [](GameObject& g) { DOFade(*g.AddComponent<CanvasGroup>(), 0.25f, 0.5f); },
     [](GameObject& g) { return std::fabs(g.GetComponent<CanvasGroup>()->alpha() - 0.25f) < 1e-5f; }},
    {"DOFade on an image", [](GameObject& g) { DOFade(*g.AddComponent<Image>(), 0, 0.5f); },
     [](GameObject& g) { return g.GetComponent<Image>()->color() == Color(1, 1, 1, 0); }},
    {"DOColor", [](GameObject& g) { DOColor(*g.AddComponent<Image>(), Color(1, 0, 0, 0.5f), 0.5f); },
     [](GameObject& g) { return g.GetComponent<Image>()->color() == Color(1, 0, 0, 0.5f); }},
    {"DOFillAmount", [](GameObject& g) { DOFillAmount(*g.AddComponent<Image>(), 0.3f, 0.5f); },
     [](GameObject& g) { return std::fabs(g.GetComponent<Image>()->fillAmount() - 0.3f) < 1e-5f; }},
    {"DOAnchorPos", [](GameObject& g) { DOAnchorPos(RectTransform::Of(g), {0, -250}, 0.5f); },
     [](GameObject& g) { return RectTransform::Of(g).anchoredPosition() == Vector2(0, -250); }},
    {"DOAnchorPosX", [](GameObject& g) { DOAnchorPosX(RectTransform::Of(g), -110, 0.5f); },
     [](GameObject& g) { return RectTransform::Of(g).anchoredPosition() == Vector2(-110, 5); }},
    {"DOSizeDelta", [](GameObject& g) { DOSizeDelta(RectTransform::Of(g), {300, 40}, 0.5f); },
     [](GameObject& g) { return RectTransform::Of(g).sizeDelta() == Vector2(300, 40); }},
};

// GoogleTest finds this by the type of its argument, so it has to share a namespace with
// ShortcutCase. It makes a failure show the case's name instead of raw bytes.
void PrintTo(const ShortcutCase& c, std::ostream* os) { *os << c.name; }

class Shortcuts : public AnimationTest, public ::testing::WithParamInterface<ShortcutCase> {};
}  // namespace

TEST_P(Shortcuts, ReachTheirEndValueAndNotBefore) {
  const ShortcutCase& c = GetParam();
  GameObject* parent = GameObject::Create("parent");
  parent->transform().setPosition({7, 7, 7});
  // With false the object keeps its local position and not its world one. The next line sets the
  // local position anyway, so the start does not depend on where it was.
  object->transform().SetParent(&parent->transform(), false);
  object->transform().setLocalPosition({0, 5, 0});
  // Done before the tween starts and after the local position is set. The DOAnchorPosX case relies
  // on that, expecting the y of 5 to be kept.
  RectTransform::Of(*object);
  c.start(*object);
  // 10 of the 30 frames a half-second tween takes. A shortcut that jumped straight to its end
  // would be caught here.
  engine.RunFrames(10);
  EXPECT_FALSE(c.reachedEnd(*object)) << "a third of the way in";
  PlayOut();
  EXPECT_TRUE(c.reachedEnd(*object));
  // A finished tween has to leave the list by itself, as nothing here kills it.
  EXPECT_EQ(Tweens::ActiveCount(), 0) << "done and gone";
}

// Test names may hold only letters, digits and underscores, so "DOMoveX keeps y and z" becomes
// DOMoveX_keeps_y_and_z. Two cases must not end up with the same name.
INSTANTIATE_TEST_SUITE_P(Cases, Shortcuts, ::testing::ValuesIn(kShortcuts), [](const auto& info) {
  std::string name = info.param.name;
  // The cast matters because isalnum is undefined for a negative char.
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

TEST_F(AnimationTest, RotateModesReachTheAngleTheirOwnWay) {
  Transform& t = object->transform();
  float largestTurn = 0;
  // A linear ease turns 720 / 30 = 24 degrees a frame, so sampling once a frame cannot miss the
  // large angles. The callback holds references to locals, which is fine because the tween ends
  // inside this test.
  DORotate(t, {0, 0, 720}, 0.5f, RotateMode::FastBeyond360).SetEase(Ease::Linear).OnUpdate([&] {
    largestTurn = std::max(largestTurn, glm::angle(t.rotation()) * Mathf::Rad2Deg);
  });
  PlayOut();
  EXPECT_GT(largestTurn, 170) << "two full turns pass through every angle";
  EXPECT_NEAR(glm::angle(t.rotation()), 0, 1e-3f);

  // Set back to zero because the callback only ever raises it, and the first tween's value would
  // hide this one's.
  largestTurn = 0;
  DORotate(t, {0, 0, 720}, 0.5f, RotateMode::Fast).OnUpdate([&] {
    largestTurn = std::max(largestTurn, glm::angle(t.rotation()) * Mathf::Rad2Deg);
  });
  PlayOut();
  EXPECT_LT(largestTurn, 1) << "720 degrees is where it already is";
}

TEST_F(AnimationTest, PunchesAndShakesComeBackToRest) {
  Transform& t = object->transform();
  t.setLocalPosition({1, 1, 1});
  float farthest = 0;
  // Measures the distance from rest on each update. Without a lower limit on it, a tween that did
  // nothing would also end at rest and pass.
  auto track = [&] { farthest = std::max(farthest, glm::distance(t.localPosition(), Vector3(1, 1, 1))); };
  DOPunchPosition(t, {0, 1, 0}, 0.5f).OnUpdate(track);
  PlayOut();
  EXPECT_GT(farthest, 0.5f);
  EXPECT_TRUE(Near(t.localPosition(), {1, 1, 1}));

  farthest = 0;
  DOShakePosition(t, 0.5f, 0.3f).OnUpdate(track);
  PlayOut();
  EXPECT_GT(farthest, 0.05f);
  // The strength of 0.3 limits each axis by itself, so the farthest corner is 0.3 * sqrt(3), about
  // 0.52 away.
  EXPECT_LE(farthest, 0.3f * std::sqrt(3.0f) + 1e-4f);
  EXPECT_TRUE(Near(t.localPosition(), {1, 1, 1}));

  DOPunchScale(t, Vector3(0.2f), 0.5f);
  PlayOut();
  EXPECT_TRUE(Near(t.localScale(), Vector3(1)));

  // The rest rotation is not the identity, so a shake that ended at zero rotation instead of where
  // it began would fail.
  const Quaternion rest = QuaternionFromEuler({0, 30, 0});
  t.setLocalRotation(rest);
  float largestSwing = 0;
  // Multiplying by the inverse of the rest rotation leaves just the turn away from rest. It is in
  // radians, so the 0.01 below is a little over half a degree.
  DOShakeRotation(t, 0.5f, 20).OnUpdate(
      [&] { largestSwing = std::max(largestSwing, glm::angle(glm::inverse(rest) * t.localRotation())); });
  PlayOut();
  EXPECT_GT(largestSwing, 0.01f);
  // For unit quaternions a dot product of 1 means the same rotation.
  EXPECT_NEAR(glm::dot(t.localRotation(), rest), 1, 1e-5f);
}

TEST_F(AnimationTest, ATweenDiesWithWhatItAnimates) {
  bool completed = false;
  DOMove(object->transform(), {5, 0, 0}, 0.5f).OnComplete([&] { completed = true; });
  GameObject* ui = GameObject::Create("panel");
  DOFade(*ui->AddComponent<CanvasGroup>(), 0, 0.5f);
  engine.RunFrames(5);
  // Shows that both tweens were running, so the zero at the end is due to the destruction.
  EXPECT_EQ(Tweens::ActiveCount(), 2);
  // The first tween loses its whole object. The second loses only the CanvasGroup it fades while
  // the panel lives on, so it is the component that counts and not its object.
  Destroy(object);
  DestroyImmediate(ui->GetComponent<CanvasGroup>());
  PlayOut();  // under the sanitizers, a write to a destroyed object would be caught here
  EXPECT_FALSE(completed) << "a dead target's tween ends without callbacks";
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(AnimationTest, TheAnimatedThingIsTheTargetToKillAndCompleteBy) {
  Transform& t = object->transform();
  auto& rect = RectTransform::Of(*object);
  // Giving the tween an id must not replace its target, since it is killed by the transform
  // further down.
  const Tween move = DOMove(t, {5, 0, 0}, 0.5f).SetId("mine");
  const Tween slide = DOAnchorPos(rect, {0, 100}, 0.5f);
  engine.RunFrames(5);
  EXPECT_TRUE(Tweens::IsTweening(&t));
  EXPECT_TRUE(Tweens::IsTweening(&rect));
  // Both tweens act on one object, yet just one is counted, because the other has the
  // RectTransform as its target.
  EXPECT_EQ(Tweens::Kill(&t), 1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_TRUE(slide.IsActive()) << "the anchored position belongs to the RectTransform";
  // Unlike a kill, which leaves the value where it had got to, completing jumps to the end value
  // at once, as the next line checks.
  EXPECT_EQ(Tweens::Complete(&rect), 1);
  EXPECT_EQ(rect.anchoredPosition(), Vector2(0, 100));
}

TEST_F(AnimationTest, ACameraShakesAcrossItsViewAndStandsBackWhereItWas) {
  // Turned 90 degrees about y, the camera looks along x. A shake that merely left out the world's
  // z axis would move it along its sight and fail.
  object->transform().SetPositionAndRotation({0, 0, -10}, QuaternionFromEuler({0, 90, 0}));
  auto* camera = object->AddComponent<Camera>();
  Transform& t = object->transform();
  float alongSight = 0, across = 0;
  DOShakePosition(*camera, 0.5f, 0.5f).OnUpdate([&] {
    const Vector3 offset = t.position() - Vector3(0, 0, -10);
    // The part of the offset along the sight is its dot product with the forward direction, in
    // either sense.
    alongSight = std::max(alongSight, std::fabs(glm::dot(offset, t.forward())));
    across = std::max(across, glm::length(offset));
  });
  engine.RunFrames(10);
  // The tween's target is the camera and not its transform, so it has to be found and completed by
  // the camera.
  EXPECT_TRUE(Tweens::IsTweening(camera));
  EXPECT_EQ(Tweens::Complete(camera), 1) << "a second shake first completes the first";
  EXPECT_TRUE(Near(t.position(), {0, 0, -10}));
  EXPECT_GT(across, 0.01f);
  EXPECT_LT(alongSight, 1e-4f) << "never along the line of sight";

  // Taken after the first shake was completed, so it is the true rest and not a shaken pose.
  const Quaternion rest = t.rotation();
  DOShakeRotation(*camera, 0.5f, 10);
  PlayOut();
  EXPECT_NEAR(glm::dot(t.rotation(), rest), 1, 1e-5f);
  // Shaking the rotation must turn the camera on the spot.
  EXPECT_TRUE(Near(t.position(), {0, 0, -10}));
}
