// Trigger volumes: enters and exits after the physics step, once per entry, heard on both sides.
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;

// Writes down the trigger contacts its object hears.
class ContactLog : public Component {
 public:
  std::vector<std::string> heard;
  void OnTriggerEnter(Collider* other) override { heard.push_back("enter " + other->gameObject()->name()); }
  void OnTriggerExit(Collider* other) override { heard.push_back("exit " + other->gameObject()->name()); }
};

// Takes whatever body enters it off the board, the way a board's edge does.
class TakeOff : public Component {
 public:
  int taken = 0;
  void OnTriggerEnter(Collider* other) override {
    if (Rigidbody* body = other->attachedRigidbody()) {
      ++taken;
      body->gameObject()->SetActive(false);
    }
  }
};

class PhysicsTrigger : public PhysicsTest {
 protected:
  using Log = std::vector<std::string>;

  PhysicsTrigger() {
    edge = Box("edge", {3.5f, 0, -0.1f}, {1, 3, 1});
    edge->setIsTrigger(true);
    edgeLog = edge->gameObject()->AddComponent<ContactLog>();
    blockLog = block->gameObject()->AddComponent<ContactLog>();
  }
  void MoveBlockTo(float x) {
    block->MovePosition({x, 0, -0.1f});
    engine.Frame();
  }

  // The plate (x -1..1 around the block) is the collider; the body sits on its parent.
  Rigidbody* block = Block("block", {0, 0, -0.1f}, {2, 1, 0.1f});
  BoxCollider* edge = nullptr;
  ContactLog* edgeLog = nullptr;
  ContactLog* blockLog = nullptr;
};

TEST_F(PhysicsTrigger, EnterOncePerEntryAndExitOnLeavingHeardOnBothSides) {
  engine.RunFrames(3);
  EXPECT_TRUE(edgeLog->heard.empty());

  MoveBlockTo(2.6f);  // the plate's edge at 3.6, inside the trigger
  EXPECT_EQ(edgeLog->heard, Log{"enter block-mesh"});
  EXPECT_EQ(blockLog->heard, Log{"enter edge"});  // heard on the body's object

  MoveBlockTo(2.8f);
  engine.RunFrames(5);
  EXPECT_EQ(edgeLog->heard.size(), 1u);

  MoveBlockTo(0);
  EXPECT_EQ(edgeLog->heard, (Log{"enter block-mesh", "exit block-mesh"}));
  EXPECT_EQ(blockLog->heard, (Log{"enter edge", "exit edge"}));

  MoveBlockTo(2.6f);
  EXPECT_EQ(edgeLog->heard, (Log{"enter block-mesh", "exit block-mesh", "enter block-mesh"}));
}

TEST_F(PhysicsTrigger, TouchingTheTriggersFaceCountsAsEntering) {
  MoveBlockTo(1.9f);  // the plate's edge at 2.9, 0.1 short
  EXPECT_TRUE(edgeLog->heard.empty());
  MoveBlockTo(2.0f);
  EXPECT_EQ(edgeLog->heard, Log{"enter block-mesh"});
}

TEST_F(PhysicsTrigger, ContactsNeedABodyOnOneSideAndDifferentBodies) {
  // Two colliders that never move: no contact, however they overlap.
  BoxCollider* still = Box("still", {3.5f, 1, -0.1f}, {0.2f, 0.2f, 0.2f});
  still->gameObject()->AddComponent<ContactLog>();
  // A trigger on the block itself, overlapping its own plate.
  BoxCollider* own = Box("own", {0, 0, -0.1f}, {0.5f, 0.5f, 0.5f}, Layers::Default, block->transform());
  own->setIsTrigger(true);
  engine.RunFrames(3);
  EXPECT_TRUE(edgeLog->heard.empty());
  EXPECT_TRUE(blockLog->heard.empty());

  // Once the still collider has a body, it enters the edge.
  still->gameObject()->AddComponent<Rigidbody>();
  engine.Frame();
  EXPECT_EQ(edgeLog->heard, Log{"enter still"});
}

TEST_F(PhysicsTrigger, SwitchingACollidersObjectOffEndsTheOverlapWithoutAnExit) {
  MoveBlockTo(2.6f);
  ASSERT_EQ(edgeLog->heard.size(), 1u);

  block->gameObject()->SetActive(false);
  engine.RunFrames(3);
  EXPECT_EQ(edgeLog->heard.size(), 1u);
  EXPECT_EQ(world().colliderCount(), 1u);  // just the edge

  // Back on while still inside: that is a new entry.
  block->gameObject()->SetActive(true);
  engine.Frame();
  EXPECT_EQ(edgeLog->heard, (Log{"enter block-mesh", "enter block-mesh"}));

  // The same for the trigger's own collider.
  edge->setEnabled(false);
  engine.RunFrames(2);
  edge->setEnabled(true);
  engine.Frame();
  EXPECT_EQ(edgeLog->heard, (Log{"enter block-mesh", "enter block-mesh", "enter block-mesh"}));
}

TEST_F(PhysicsTrigger, ABodyTakenOffInsideAnEnterIsHeardOnceAndNoFurther) {
  // Two edges that it reaches in the same step; whichever hears first takes it off.
  BoxCollider* other = Box("other edge", {3.5f, 0.4f, -0.1f}, {1, 0.2f, 1});
  other->setIsTrigger(true);
  auto* takeOff = edge->gameObject()->AddComponent<TakeOff>();
  auto* otherTakeOff = other->gameObject()->AddComponent<TakeOff>();

  MoveBlockTo(2.6f);
  EXPECT_EQ(takeOff->taken + otherTakeOff->taken, 1);
  EXPECT_FALSE(block->gameObject()->activeSelf());
  EXPECT_TRUE(blockLog->heard.empty());  // its object was off by its turn
  engine.RunFrames(3);
  EXPECT_EQ(takeOff->taken + otherTakeOff->taken, 1);
  EXPECT_EQ(edgeLog->heard.size(), static_cast<size_t>(takeOff->taken));  // no exit
}

TEST_F(PhysicsTrigger, TheLayerMatrixKeepsIgnoredLayersFromMeeting) {
  edge->gameObject()->setLayer(Layers::Water);
  Physics::IgnoreLayerCollision(Layers::Water, Layers::Default);
  MoveBlockTo(2.6f);
  EXPECT_TRUE(edgeLog->heard.empty());

  Physics::IgnoreLayerCollision(Layers::Water, Layers::Default, false);
  engine.Frame();
  EXPECT_EQ(edgeLog->heard, Log{"enter block-mesh"});
}

TEST_F(PhysicsTrigger, TwoTriggersMeetWhenOneHasABody) {
  MeshCollider* plate = block->GetComponentInChildren<MeshCollider>();
  plate->setIsTrigger(true);
  MoveBlockTo(2.6f);
  EXPECT_EQ(edgeLog->heard, Log{"enter block-mesh"});
  EXPECT_EQ(blockLog->heard, Log{"enter edge"});
}

TEST_F(PhysicsTrigger, ATriggerTurnedSolidStopsOverlappingWithAnExit) {
  MoveBlockTo(2.6f);
  edge->setIsTrigger(false);
  engine.Frame();
  EXPECT_EQ(edgeLog->heard, (Log{"enter block-mesh", "exit block-mesh"}));
  edge->setIsTrigger(true);
  engine.Frame();
  EXPECT_EQ(edgeLog->heard.size(), 3u);
}
