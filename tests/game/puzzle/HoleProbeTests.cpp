// Holes skip their probe while nothing it could meet has changed: over random play on
// catalogue boards (ropes, ice, plates sliding and leaving), every hole's answer in every
// physics step equals a fresh cast made in that same step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "tests/game/puzzle/PuzzleTestSupport.h"

namespace puzzle_test {
namespace hole_probe_tests {
namespace {

// Runs in every physics step after every hole has worked out its availability, and before
// the world moves the bodies: the moment the holes' own answers are about.
class AvailabilityWitness : public eng::Component {
 public:
  int executionOrder() const override { return 100000; }
  void FixedUpdate() override {
    for (Slot* slot : eng::FindObjectsOfType<Slot>()) {
      ++checks;
      const bool fresh = slot->GetIsAvailable();
      if (fresh != slot->IsAvailable()) {
        mismatches.push_back(slot->gameObject()->name() + " at " + std::to_string(eng::Time::time()));
      }
      bool& seen = last[slot];
      if (seenBefore.count(slot) && seen != fresh) ++changes;
      seenBefore.insert(slot);
      seen = fresh;
    }
  }

  long checks = 0;
  long changes = 0;  // a hole's availability turning, either way
  std::vector<std::string> mismatches;

 private:
  std::map<Slot*, bool> last;
  std::set<Slot*> seenBefore;
};

std::string LevelText(const std::string& id) {
  const auto file = std::filesystem::path(TAVRON_SOURCE_DIR) / "content" / "levels" / (id + ".json");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class HoleProbeTest : public BoardTest {
 protected:
  // Random taps: a hole with a screw, then any other hole (taken, covered, out of the rope's
  // reach or free), each followed by a short, random wait so some taps land mid-slide.
  void PlayAtRandom(int moves, std::mt19937& random) {
    for (int move = 0; move < moves && board->activeInHierarchy(); ++move) {
      std::vector<Slot*> holes = eng::FindObjectsOfType<Slot>();
      std::vector<Slot*> withScrew;
      for (Slot* slot : holes)
        if (slot->HasScrew()) withScrew.push_back(slot);
      if (withScrew.empty()) break;
      Slot* from = withScrew[random() % withScrew.size()];
      Slot* to = holes[random() % holes.size()];
      TapWorld(from->transform()->position());
      RunSeconds(0.1 + 0.1 * static_cast<double>(random() % 4));
      TapWorld(to->transform()->position());
      RunSeconds(0.05 + 0.15 * static_cast<double>(random() % 6));
    }
    RunSeconds(3);  // whatever still slides comes to rest
  }
};

TEST_F(HoleProbeTest, SkippedProbesAnswerAsFreshCastsOverRandomPlay) {
  auto* witness = eng::GameObject::Create("Availability Witness")->AddComponent<AvailabilityWitness>();
  std::mt19937 random(2024);
  for (const char* level : {"level_011", "level_021", "level_029", "level_044"}) {
    SCOPED_TRACE(level);
    Load(LevelText(level));
    PlayAtRandom(30, random);
    eng::DestroyImmediate(board);
    RunFrames(1);
  }
  EXPECT_TRUE(witness->mismatches.empty()) << witness->mismatches.size() << " answers differ, the first "
                                           << witness->mismatches.front();
  // Play that never changed a hole's availability would prove nothing.
  EXPECT_GT(witness->changes, 20);
  EXPECT_GT(witness->checks, 10000);
}

// The cases that change nothing a block could be seen by, and those that do: a hole keeps
// its answer until one of them happens, then probes again in the next step.
TEST_F(HoleProbeTest, AHoleProbesAgainWhenABlockAppearsMovesOrGoes) {
  Load(R"({
    "id": "probe", "board": {"width": 6, "height": 6},
    "holes": [{"name": "pin", "x": -1.5, "y": 0.5}, {"name": "under", "x": 0.5, "y": 0.5},
              {"name": "free", "x": 2, "y": -2}],
    "plates": [{"name": "plate", "colour": "#E04848", "direction": "up",
                "grid": {"x": -2, "y": 1, "rows": ["###"]}, "holes": [{"hole": "pin", "x": -1.5, "y": 0.5}]}],
    "screws": [{"name": "s", "hole": "pin"}]
  })");
  Slot* under = SlotNamed("under");
  ASSERT_FALSE(under->IsAvailable());  // the plate lies across it

  // Another collider that is no block arriving right over the hole changes nothing.
  eng::GameObject* stranger = eng::GameObject::Create("stranger");
  stranger->transform().setPosition(under->transform()->position() + eng::Vector3(0, 0, -0.5f));
  stranger->AddComponent<eng::BoxCollider>();
  RunFrames(2);
  EXPECT_FALSE(under->IsAvailable());
  EXPECT_EQ(under->IsAvailable(), under->GetIsAvailable());

  // The plate moved off by hand, not by the game, and back: the hole sees each at the next step.
  Block* plate = BlockNamed("plate");
  plate->transform()->setPosition(plate->transform()->position() + eng::Vector3(0, 1.2f, 0));
  RunFrames(2);
  EXPECT_TRUE(under->IsAvailable());
  plate->transform()->setPosition(plate->transform()->position() - eng::Vector3(0, 1.2f, 0));
  RunFrames(2);
  EXPECT_EQ(under->IsAvailable(), under->GetIsAvailable());
  EXPECT_FALSE(under->IsAvailable());

  // The plate's body stops being a block: the hole under it is free although nothing moved.
  eng::DestroyImmediate(plate);
  RunFrames(2);
  EXPECT_TRUE(under->IsAvailable());
  EXPECT_EQ(under->IsAvailable(), under->GetIsAvailable());

  // The plate's object taken out of the probe's sight by its layer.
  Load(R"({
    "id": "probe2", "board": {"width": 6, "height": 6},
    "holes": [{"name": "pin2", "x": -1.5, "y": 0.5}, {"name": "under2", "x": 0.5, "y": 0.5}],
    "plates": [{"name": "plate2", "colour": "#E04848", "direction": "up",
                "grid": {"x": -2, "y": 1, "rows": ["###"]}, "holes": [{"hole": "pin2", "x": -1.5, "y": 0.5}]}],
    "screws": [{"name": "s2", "hole": "pin2"}]
  })");
  Slot* under2 = SlotNamed("under2");
  ASSERT_FALSE(under2->IsAvailable());
  for (eng::Collider* collider : BlockNamed("plate2")->gameObject()->GetComponentsInChildren<eng::Collider>())
    collider->gameObject()->setLayer(eng::Layers::IgnoreRaycast);
  RunFrames(2);
  EXPECT_TRUE(under2->IsAvailable());
  EXPECT_EQ(under2->IsAvailable(), under2->GetIsAvailable());
}

}  // namespace
}  // namespace hole_probe_tests
}  // namespace puzzle_test
