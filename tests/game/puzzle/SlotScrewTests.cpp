// Holes and screws: availability and its sign, lifting and lowering, and the order in which
// a move is reported.
#include <gmock/gmock.h>

#include "tests/game/puzzle/PuzzleTestSupport.h"

namespace puzzle_test {
namespace {

using ::testing::ElementsAre;

// A red plate (x -2..1, y 0..1) pinned by s1 and s2, lying across the board hole "under";
// three board holes below it, one of them holding s3.
constexpr const char* kPinnedPlate = R"({
  "id": "pinned-plate",
  "board": { "width": 6, "height": 8 },
  "holes": [
    { "name": "p1", "x": -1.5, "y": 0.5 },
    { "name": "p2", "x": 0.5, "y": 0.5 },
    { "name": "under", "x": -0.5, "y": 0.5 },
    { "name": "free", "x": 2, "y": -3 },
    { "name": "free2", "x": 0, "y": -3 },
    { "name": "spare", "x": -2, "y": -3 }
  ],
  "plates": [ {
    "name": "red", "colour": "#E04848", "direction": "up",
    "grid": { "x": -2, "y": 1, "rows": ["###"] },
    "holes": [ { "hole": "p1", "x": -1.5, "y": 0.5 }, { "hole": "p2", "x": 0.5, "y": 0.5 } ]
  } ],
  "screws": [ { "name": "s1", "hole": "p1" }, { "name": "s2", "hole": "p2" }, { "name": "s3", "hole": "spare" } ]
})";

class SlotScrewTest : public BoardTest {
 protected:
  void SetUp() override { Load(kPinnedPlate); }

  static eng::Transform& Body(Screw* screw) { return screw->meshParent->transform(); }
  static eng::Transform& Tilt(Screw* screw) { return screw->rotateParent->transform(); }
  static float TiltDegrees(Screw* screw) {
    return glm::degrees(glm::angle(Tilt(screw).localRotation()));
  }
  static bool SignShown(Slot* slot) { return slot->unavailableSign->activeSelf(); }
};

TEST_F(SlotScrewTest, ATappedScrewLiftsAndATapOnItAgainLowersItIntoTheSameHole) {
  Screw* s3 = ScrewNamed("s3");
  Tap("spare");
  EXPECT_EQ(input->ActiveScrew(), s3);
  RunSeconds(0.4);
  EXPECT_FLOAT_EQ(Body(s3).localPosition().z, Screw::LIFT_HEIGHT);
  EXPECT_NEAR(TiltDegrees(s3), Screw::LIFT_TILT_DEGREES, 0.01);
  EXPECT_EQ(ups.count(), 1);

  Tap("spare");
  EXPECT_EQ(input->ActiveScrew(), nullptr);
  RunSeconds(0.4);
  EXPECT_FLOAT_EQ(Body(s3).localPosition().z, 0);
  EXPECT_NEAR(TiltDegrees(s3), 0, 0.01);
  EXPECT_EQ(returns.count(), 1);
  EXPECT_EQ(returns.last()->screw(), s3);
  EXPECT_EQ(HoleOf("s3"), "spare");
  EXPECT_EQ(sets.count(), 0);
}

TEST_F(SlotScrewTest, LiftingDuringTheLoweringFinishesTheLoweringFirst) {
  Screw* s3 = ScrewNamed("s3");
  s3->UpAnimation();
  RunSeconds(0.4);
  s3->DownAnimation();
  RunSeconds(0.1);
  ASSERT_LT(Body(s3).localPosition().z, -0.01f);  // still on its way down
  s3->UpAnimation();
  // The lowering jumped to its end, so the lift starts from the resting pose.
  EXPECT_FLOAT_EQ(Body(s3).localPosition().z, 0);
  EXPECT_NEAR(TiltDegrees(s3), 0, 0.01);
  RunSeconds(0.4);
  EXPECT_FLOAT_EQ(Body(s3).localPosition().z, Screw::LIFT_HEIGHT);
}

TEST_F(SlotScrewTest, AvailabilityFollowsWhatIsInAndOverEachHole) {
  // Holding a screw: never available, sign shown.
  EXPECT_FALSE(SlotNamed("spare")->IsAvailable());
  EXPECT_TRUE(SignShown(SlotNamed("spare")));
  // A board hole under the plate: covered.
  EXPECT_FALSE(SlotNamed("under")->IsAvailable());
  EXPECT_TRUE(SignShown(SlotNamed("under")));
  // A free board hole.
  EXPECT_TRUE(SlotNamed("free")->IsAvailable());
  EXPECT_FALSE(SignShown(SlotNamed("free")));

  // An empty hole of the pinned plate is available although the plate covers it.
  Move("s1", "free");
  EXPECT_TRUE(SlotNamed("p1")->IsAvailable());
  EXPECT_FALSE(SignShown(SlotNamed("p1")));
  EXPECT_FALSE(BlockNamed("red")->Moving());
}

TEST_F(SlotScrewTest, ACoveredHoleOpensInTheFirstPhysicsStepAfterThePlateHasGone) {
  Slot* under = SlotNamed("under");
  Move("s2", "under");  // covered: s2 goes back
  EXPECT_EQ(HoleOf("s2"), "p2");
  Move("s1", "free");
  Move("s2", "free2");
  ASSERT_TRUE(RunUntil([&] { return !board->GetComponentInChildren<Block>(); }, 10));
  ASSERT_EQ(outs.count(), 1);
  // Nothing lies across it any more; the step after the plate went decided it.
  EXPECT_TRUE(under->IsAvailable());
  EXPECT_FALSE(SignShown(under));
}

// Notes, per frame, whether the old hole's callbacks had run by the time of LateUpdate.
class LateUpdateProbe : public eng::Component {
 public:
  const bool* calledBack = nullptr;
  std::vector<std::pair<long long, bool>> seen;
  void LateUpdate() override { seen.emplace_back(eng::Time::frameCount(), *calledBack); }
};

TEST_F(SlotScrewTest, AMoveReportsTheNewHoleAtOnceAndTheOldHolesLossAtTheEndOfTheFrame) {
  Tap("p1");
  RunSeconds(0.4);
  bool calledBack = false;
  long long callbackFrame = -1;
  SlotNamed("p1")->OnScrewRemoved.Add([&] {
    calledBack = true;
    callbackFrame = eng::Time::frameCount();
    Journal().push_back("callback");
  });
  auto* probe = eng::GameObject::Create("Probe")->AddComponent<LateUpdateProbe>();
  probe->calledBack = &calledBack;
  Journal().clear();

  Tap("free");
  const long long tapFrame = eng::Time::frameCount();
  EXPECT_THAT(Journal(), ElementsAre("set", "callback", "removed"));
  EXPECT_EQ(sets.last()->slot(), SlotNamed("free"));
  EXPECT_EQ(sets.last()->screw(), ScrewNamed("s1"));
  EXPECT_EQ(callbackFrame, tapFrame);
  ASSERT_FALSE(probe->seen.empty());
  EXPECT_EQ(probe->seen.back(), std::make_pair(tapFrame, false));  // still to come at LateUpdate
  EXPECT_FALSE(SlotNamed("p1")->HasScrew());
  EXPECT_EQ(HoleOf("s1"), "free");
}

TEST(SlotWake, AHoleWhoseScrewObjectIsInactiveAtWakeStartsEmpty) {
  eng::HeadlessBackend backend;
  eng::Engine engine(backend);
  eng::PhysicsModule::Install(engine);
  const auto parsed = VelkGames::Tavron::Levels::ParseLevelFile(kPinnedPlate, "board.json");
  ASSERT_TRUE(parsed.ok());
  eng::Prefab authored = VelkGames::Tavron::Board::BuildBoardPrefab(*parsed.level);
  const auto build = authored.build;
  authored.build = [build](eng::GameObject& root) {
    build(root);
    root.GetComponent<BoardIndex>()->FindScrew("s3")->gameObject()->SetActive(false);
  };
  eng::GameObject* board = eng::Instantiate(authored);
  BoardIndex* index = board->GetComponent<BoardIndex>();
  EXPECT_FALSE(index->FindSlot("spare")->HasScrew());
  EXPECT_EQ(index->FindScrew("s3")->Slot(), nullptr);
  EXPECT_TRUE(index->FindSlot("p1")->HasScrew());
  engine.RunFrames(3);  // the first frame takes no time; the third holds a physics step
  EXPECT_TRUE(index->FindSlot("spare")->IsAvailable());
}

}  // namespace
}  // namespace puzzle_test
