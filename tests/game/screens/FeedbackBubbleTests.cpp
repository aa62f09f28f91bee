// Feedback bubbles on the static main canvas: one appearance is their whole life, after
// which they are back in the pool; a spawn resets only their look, not their tuning.
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/feedback/CameraSystem.h"
#include "game/ui/screens/feedback/FeedbackSystem.h"
#include "game/ui/screens/setup/GameScreens.h"
#include "game/ui/screens/templates/TutorialTemplates.h"
#include "game/ui/screens/windows/StaticMainCanvas.h"
#include "tests/game/screens/ScreensTestSupport.h"

namespace screens_test {
namespace {

using namespace VelkGames::Systems::Feedback;
using VelkGames::Systems::Cameras::CameraSystem;

// The setup boots the game with cameras, the feedback system and the real screens, and each test
// then asks the feedback system for bubbles. A bubble is tuned through chained setters, started
// with Appear or Show, and followed frame by frame until the object pool no longer counts it as
// spawned. Because the pool hands used bubbles out again, the state left by one use matters to the
// next, and several tests depend on that.
class FeedbackBubbleTest : public ScreensTest {
 protected:
  void SetUp() override {
    Boot([this] {
      AddCameras();
      eng::GameObject::Create("FeedbackSystem")->AddComponent<FeedbackSystem>()->feedbackPrefabs = templates;
      VelkGames::UI::BuildGameScreens(*eng::GameObject::Create("Interface"));
    });
    feedbacks = Velk::FindRegistered<FeedbackSystem>();
    ASSERT_NE(feedbacks, nullptr);
    engine.Frame();
  }

  // Frames from the show until the bubble is back in the pool; -1 if it never gets there.
  static int LifeInFrames(eng::Engine& engine, BaseFeedback& feedback) {
    // The pool is asked after each frame, so the shortest life is 1. The limit of 300 frames is
    // five seconds at 60 frames a second, well beyond the longest life of about one second
    // expected below.
    feedback.Appear();
    for (int frame = 1; frame <= 300; ++frame) {
      engine.Frame();
      if (!eng::ObjectPool::IsSpawned(feedback.gameObject())) return frame;
    }
    return -1;
  }

  std::vector<VelkGames::Systems::Windows::WindowTemplate> templates = VelkGames::UI::Templates::FeedbackTemplates();
  FeedbackSystem* feedbacks = nullptr;
};

TEST_F(FeedbackBubbleTest, ATextBubbleShowsItsWordsOnTheMainCanvasAndGoesBackToThePoolAfterItsLife) {
  TextFeedback* bubble = feedbacks->Create<TextFeedback>();
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(eng::Canvas::Of(*bubble->gameObject()),
            Window<VelkGames::Systems::Windows::MainUIWindows::StaticMainCanvas>()->Canvas());
  bubble->SetText("Covered!");
  bubble->Color = eng::Color(0.8f, 0.1f, 0.1f, 1);
  bubble->Appear();
  // Just past the 0.25 s the bubble takes to grow, so its scale can be checked while it is still
  // showing.
  RunSeconds(0.3);
  EXPECT_EQ(bubble->textLabel->text(), "Covered!");
  EXPECT_FLOAT_EQ(bubble->textLabel->color().r, 0.8f);
  EXPECT_GT(bubble->content->transform()->localScale().x, 0.5f) << "it has grown in";
  EXPECT_TRUE(engine.RunUntil([&] { return !eng::ObjectPool::IsSpawned(bubble->gameObject()); }, 60));
  EXPECT_FALSE(bubble->gameObject()->activeSelf());
}

// How long a bubble lives for its wobble count and its way out: grow 0.25 s, then five
// swings in `duration` while drifting and fading for the swings plus 0.5 s; or swings, a
// turn back and a 0.25 s shrink. The window's own frames add a few.
TEST_F(FeedbackBubbleTest, ABubblesLifeFollowsItsSwingsAndItsWayOut) {
  struct Case {
    int repeat;
    bool fadeOff;
    double seconds;
  };
  // With swings lasting 0.25 s, the first case is 0.25 + 0.25 + 0.5 = 1.0. Without swings that
  // middle part drops out and leaves 0.75. The shrinking case adds a turn back of 0.025 and comes
  // to 0.775.
  const Case cases[] = {
      {5, true, 1.0},
      {0, true, 0.75},
      {5, false, 0.25 + 0.25 + 0.025 + 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "repeat " << c.repeat << (c.fadeOff ? " fading" : " shrinking"));
    EmojiFeedback* bubble = feedbacks->Create<EmojiFeedback>();
    ASSERT_NE(bubble, nullptr);
    // Both values are set for every case, because a bubble from the pool still carries the
    // rotation repeat of its last use.
    bubble->SetRotationRepeat(c.repeat).SetFadeOffOnDisappear(c.fadeOff);
    const int frames = LifeInFrames(engine, *bubble);
    ASSERT_GT(frames, 0);
    // Four frames are about 0.067 s: enough for the window's own frames, yet narrow enough to tell
    // a life of 1.0 s from one of 0.75 s.
    EXPECT_NEAR(frames / 60.0, c.seconds, 4 / 60.0);
  }
}

// The text, character spacing, alpha and content scale count as the look and are reset; duration,
// scale, rotation repeat and disappear offset are tuning and carry over. A caller that needs
// particular tuning must therefore set it on each bubble it creates.
TEST_F(FeedbackBubbleTest, ASpawnResetsTheLookButKeepsThePreviousUsersTuning) {
  TextFeedback* first = feedbacks->Create<TextFeedback>();
  ASSERT_NE(first, nullptr);
  first->SetText("Nice").SetDuration(0.5f).SetScale(1.4f).SetRotationRepeat(2).SetDisappearAncOffset({0, 120});
  first->CharacterSpacing = 4;
  // Plays the whole life so that the bubble is back in the pool; were it still showing, the next
  // Create could not return the same one.
  ASSERT_GT(LifeInFrames(engine, *first), 0);

  TextFeedback* second = feedbacks->Create<TextFeedback>();
  EXPECT_EQ(second, first) << "the pool hands back the put-away bubble";
  EXPECT_EQ(second->Text, "Feedback");
  EXPECT_EQ(second->CharacterSpacing, 0);
  EXPECT_EQ(second->Group()->alpha(), 1);
  // Zero because a bubble grows in from nothing once it appears, while the scale of 1.4 set
  // earlier is kept separately.
  EXPECT_EQ(second->content->transform()->localScale().x, 0);
  EXPECT_FLOAT_EQ(second->Duration(), 0.5f);
  EXPECT_FLOAT_EQ(second->Scale(), 1.4f);
  EXPECT_EQ(second->RotationRepeat(), 2);
  EXPECT_EQ(second->DisappearAncOffset(), eng::Vector2(0, 120));
  // Compares only the size of the angle, so a tilt to either side passes.
  EXPECT_FLOAT_EQ(std::abs(second->RotationAngle()), 30);
}

TEST_F(FeedbackBubbleTest, ABubbleShownAtABoardPointSitsOverItAndDriftsUpFromThere) {
  EmojiFeedback* bubble = feedbacks->Create<EmojiFeedback>();
  ASSERT_NE(bubble, nullptr);
  const eng::Vector3 boardPoint{-1.5f, 2.5f, 0};
  bubble->SetEmojiType(EmojiType::HeartEyes).SetAppearPosition(boardPoint).Show();
  engine.Frame();
  EXPECT_EQ(bubble->image->sprite(), "emoji:3");
  // The expected place comes from the game camera and the actual one from the bubble's canvas.
  // Both are turned into screen points, since world positions of the two could not be compared
  // directly.
  const eng::Vector2 expected(Velk::GetSystem<CameraSystem>()->MainCamera()->WorldToScreenPoint(boardPoint));
  eng::Vector2 shown{0};
  ASSERT_TRUE(eng::Canvas::Of(*bubble->gameObject())->WorldToScreen(bubble->transform()->position(), shown));
  EXPECT_NEAR(shown.x, expected.x, 1);
  EXPECT_NEAR(shown.y, expected.y, 1);
  // The starting place is the base for the drift: after 0.9 s the bubble must be more than 30 but
  // less than 51 units above it.
  const eng::Vector2 placed = bubble->appearAncPosition;
  RunSeconds(0.9);
  EXPECT_GT(bubble->RootRect()->anchoredPosition().y, placed.y + 30) << "drifting up by its offset";
  EXPECT_LT(bubble->RootRect()->anchoredPosition().y, placed.y + 51);
}

TEST_F(FeedbackBubbleTest, WithoutATemplateTheErrorIsLoggedAndNoBubbleIsMade) {
  // With the list empty there is no template for any bubble type, so Create has to report the
  // error and return null.
  feedbacks->feedbackPrefabs.clear();
  EXPECT_EQ(feedbacks->Create<TextFeedback>(), nullptr);
  EXPECT_TRUE(log.Has(eng::LogType::Error, FeedbackSystem::MISSING_TEMPLATE_MESSAGE));
}

TEST_F(FeedbackBubbleTest, AThousandBubblesTenAtATimeNeedOnlyTenInstances) {
  int shown = 0;
  while (shown < 1000) {
    std::vector<BaseFeedback*> batch;
    // The inner loop advances the total as well, and 1000 is a multiple of ten, so exactly 100
    // full batches run.
    for (int i = 0; i < 10; ++i, ++shown) {
      TextFeedback* bubble = feedbacks->Create<TextFeedback>();
      ASSERT_NE(bubble, nullptr);
      bubble->SetText(fmt::format("+{}", shown)).Show();
      batch.push_back(bubble);
    }
    // The whole batch must be back before the next one starts. A single bubble still out would
    // make the pool build an eleventh instance and break the final count.
    ASSERT_TRUE(engine.RunUntil(
        [&] {
          return std::none_of(batch.begin(), batch.end(),
                              [](BaseFeedback* b) { return eng::ObjectPool::IsSpawned(b->gameObject()); });
        },
        120));
  }
  // The pool keeps its counts per template and is asked by the template's address, so this has to
  // point at the list entry itself and not at a copy.
  const auto* textTemplate = &feedbacks->feedbackPrefabs[0];
  EXPECT_EQ(eng::ObjectPool::SpawnedCount(textTemplate), 0);
  // With none left spawned, the ten put away are all the instances that a thousand bubbles needed.
  EXPECT_EQ(eng::ObjectPool::DespawnedCount(textTemplate), 10);
}

}  // namespace
}  // namespace screens_test
