// List operations: copies, random picks from the engine's seeded source, and returning
// pooled objects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/pool/ObjectPool.h"
#include "engine/pool/Poolable.h"
#include "game/app/helpers/CircularList.h"
#include "game/app/helpers/ListExtentions.h"

namespace VelkGames::Utility::Extentions {
namespace {

using ::testing::ElementsAre;

// Exercises the list helpers: shallow and deep copies, random picks with and without excluded
// indexes, picks that remove their entry, and handing pooled objects back. The random tests seed
// the engine's source first, so their draws repeat from run to run. Even spread is judged by
// counting many draws per index through a shared tally. The pool tests share a fixture that runs a
// headless engine and a prefab whose component writes its object's name into a list on return,
// which makes the order of returns visible.
struct Card {
  int value;
  Card Clone() const { return Card{value + 100}; }  // marks the copy as a clone
  bool operator==(const Card&) const = default;
};

// Held by shared pointer, so comparing two entries compares addresses and tells a shared node from
// a copied one.
struct Node {
  int value;
  std::shared_ptr<Node> Clone() const { return std::make_shared<Node>(Node{value}); }
};

TEST(ListExtentionsTest, CloneSharesTheEntriesAndDeepCloneCopiesThem) {
  // The null entry in the middle checks that a deep copy passes over it without calling Clone and
  // keeps its place.
  const std::vector<std::shared_ptr<Node>> nodes = {std::make_shared<Node>(Node{1}), nullptr, std::make_shared<Node>(Node{3})};

  const std::vector<std::shared_ptr<Node>> shallow = ListExtentions::Clone(nodes);
  // Vectors of shared pointers are equal only if they point at the same objects, so this proves
  // that no node was copied.
  EXPECT_EQ(shallow, nodes);

  const std::vector<std::shared_ptr<Node>> deep = ListExtentions::DeepClone(nodes);
  ASSERT_EQ(deep.size(), 3u);
  EXPECT_NE(deep[0], nodes[0]);
  EXPECT_EQ(deep[0]->value, 1);
  EXPECT_EQ(deep[1], nullptr);
  EXPECT_EQ(deep[2]->value, 3);

  // The added 100 shows that each entry went through Clone: a plain copy would give 1 and 2, not
  // 101 and 102.
  EXPECT_THAT(ListExtentions::DeepClone(std::vector<Card>{{1}, {2}}), ElementsAre(Card{101}, Card{102}));
  const std::array<int, 3> array = {4, 5, 6};
  EXPECT_EQ(ListExtentions::Clone(array), array);
}

// Every index a pick can give over many draws, with the engine's source seeded.
template <class Pick>
std::map<int, int> Tally(Pick pick, int draws = 3000) {
  // Seeding on each call makes a tally independent of the draws before it, so the tolerances below
  // can't fail by chance on one run and pass on the next.
  eng::Random::InitState(1234);
  std::map<int, int> counts;
  for (int i = 0; i < draws; ++i) ++counts[pick()];
  return counts;
}

TEST(ListExtentionsTest, GetRandomReachesEveryEntryEvenly) {
  // Each value is its position plus 10, so subtracting 10 from a picked entry gives back its
  // index.
  std::vector<int> list = {10, 11, 12, 13};
  const std::array<int, 4> array = {10, 11, 12, 13};
  struct Case {
    const char* what;
    std::function<int()> pick;  // gives the chosen entry's position in the whole list
  };
  const std::vector<Case> cases = {
      {"list", [&] { return ListExtentions::GetRandom(list) - 10; }},
      {"array", [&] { return ListExtentions::GetRandom(array) - 10; }},
      {"list with index",
       [&] {
         // Starts outside the list, so a pick that left the index unset could not pass for a valid
         // position.
         int index = -1;
         const int entry = ListExtentions::GetRandom(list, index);
         EXPECT_EQ(entry, list[static_cast<std::size_t>(index)]);
         return index;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::map<int, int> counts = Tally(c.pick);
    ASSERT_EQ(counts.size(), 4u);  // the last entry too: the upper bound is exclusive
    for (const auto& [index, count] : counts) {
      EXPECT_GE(index, 0);
      EXPECT_LT(index, 4);
      // 3000 draws over four entries make 750 each, with a fifth of that allowed either way.
      EXPECT_NEAR(count, 750, 150) << index;
    }
  }
}

TEST(ListExtentionsTest, GetRandomSkipsTheExcludedIndexes) {
  const std::vector<std::string> list = {"a", "b", "c", "d", "e"};
  struct Case {
    std::vector<int> excluded;
    std::set<int> reachable;
  };
  // A repeated or foreign index must not be counted as one more exclusion. In the fourth row only
  // index 1 is really taken out, leaving four entries to share the draws.
  const std::vector<Case> cases = {
      {{}, {0, 1, 2, 3, 4}},
      {{0, 2}, {1, 3, 4}},
      {{4}, {0, 1, 2, 3}},
      {{1, 1, 9, -1}, {0, 2, 3, 4}},  // repeats and indexes outside the list change nothing
      {{0, 1, 2, 3}, {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.excluded));
    std::set<int> seen;
    const std::map<int, int> counts = Tally([&] {
      int index = -1;
      const std::string& entry = ListExtentions::GetRandom(list, c.excluded, index);
      EXPECT_EQ(entry, list[static_cast<std::size_t>(index)]);  // a position in the whole list
      seen.insert(index);
      return index;
    });
    EXPECT_EQ(seen, c.reachable);
    // The share depends on how many entries remain: with 0 and 2 excluded, three are left with
    // 1000 draws each, give or take 200. Uneven counts would show that an excluded entry's draws
    // went to a neighbour.
    const int even = 3000 / static_cast<int>(c.reachable.size());
    for (const auto& [index, count] : counts) EXPECT_NEAR(count, even, even / 5) << index;

    eng::Random::InitState(7);
    // The overload without an index returns only the entry. The entries are the letters from "a"
    // on, so the distance from 'a' is the position.
    EXPECT_TRUE(c.reachable.contains(static_cast<int>(ListExtentions::GetRandom(list, c.excluded)[0] - 'a')));
  }
}

TEST(ListExtentionsTest, APickFromNothingIsRefused) {
  std::vector<int> empty;
  std::vector<int> two = {1, 2};
  int index = 0;
  EXPECT_THROW(ListExtentions::GetRandom(empty), std::out_of_range);
  EXPECT_THROW(ListExtentions::GetRandom(empty, index), std::out_of_range);
  // The list has entries, but excluding both leaves nothing to choose, which is refused just like
  // an empty list.
  EXPECT_THROW(ListExtentions::GetRandom(two, {0, 1}), std::out_of_range);
  EXPECT_THROW(ListExtentions::GetRandomAndRemove(empty), std::out_of_range);
}

TEST(ListExtentionsTest, GetRandomAndRemoveTakesOutTheChosenEntryOnly) {
  eng::Random::InitState(99);
  std::vector<int> list = {1, 2, 3, 4, 5};
  std::vector<int> taken;
  // Ends because each pick takes one entry out, so five picks empty the list.
  while (!list.empty()) {
    const std::vector<int> before = list;
    const int entry = ListExtentions::GetRandomAndRemove(list);
    taken.push_back(entry);
    std::vector<int> expected = before;
    // Erases by value, which removes exactly one entry because the values are all different.
    std::erase(expected, entry);
    EXPECT_EQ(list, expected);  // the rest keep their order
  }
  EXPECT_THAT(taken, ::testing::UnorderedElementsAre(1, 2, 3, 4, 5));
}

// Records the order in which the pool takes its objects back.
class PooledMark : public eng::Component, public eng::IPoolable {
 public:
  explicit PooledMark(std::vector<std::string>* despawned) : despawned_(despawned) {}
  void OnSpawn() override {}
  void OnDespawn() override { despawned_->push_back(gameObject()->name()); }

 private:
  // Not owned. It points at the fixture's list, which has to exist whenever the pool returns an
  // object.
  std::vector<std::string>* despawned_;
};

class DespawnCachedListTest : public ::testing::Test {
 protected:
  DespawnCachedListTest() {
    prefab.name = "Effect";
    // Runs when an object is built from the prefab and gives it a mark that writes to this
    // fixture's list.
    prefab.build = [this](eng::GameObject& root) { root.AddComponent<PooledMark>(&despawned); };
  }
  // The pool is reached through static calls and is not a member, so its objects have to be
  // cleared by hand. A destructor's body runs before the members are destroyed, so the engine, the
  // prefab and the name list still exist at this point.
  ~DespawnCachedListTest() override { eng::ObjectPool::ClearAll(); }

  PooledMark* SpawnNamed(const std::string& name) {
    eng::GameObject* object = eng::ObjectPool::Spawn(prefab);
    // Objects from one prefab can't be told apart in the recorded order until each has its own
    // name.
    object->setName(name);
    return object->GetComponent<PooledMark>();
  }

  // Declared before the engine, which is built on it: members are created in this order and
  // destroyed in reverse, so the backend outlives the engine.
  eng::HeadlessBackend backend;
  eng::Engine engine{backend};
  eng::Prefab prefab;
  std::vector<std::string> despawned;
};

TEST_F(DespawnCachedListTest, EveryEntryGoesBackToThePoolInListOrder) {
  std::vector<eng::Ref<PooledMark>> cached = {SpawnNamed("first"), SpawnNamed("second"), SpawnNamed("third")};
  // Makes the list order differ from the spawn order, so the expected names can only come from
  // walking the list.
  std::swap(cached[0], cached[2]);
  ListExtentions::DespawnCachedList(cached);
  EXPECT_THAT(despawned, ElementsAre("third", "second", "first"));
  EXPECT_TRUE(cached.empty());
  EXPECT_EQ(eng::ObjectPool::SpawnedCount(prefab), 0);
  EXPECT_EQ(eng::ObjectPool::DespawnedCount(prefab), 3);
}

TEST_F(DespawnCachedListTest, AnEntryAlreadyDestroyedIsSkipped) {
  PooledMark* gone = SpawnNamed("gone");
  std::vector<eng::Ref<PooledMark>> cached = {SpawnNamed("kept"), gone};
  // Leaves the second entry referring to an object that no longer exists. It must be passed over
  // without a return being recorded, and the list must still end up empty.
  eng::DestroyImmediate(gone->gameObject());
  ListExtentions::DespawnCachedList(cached);
  EXPECT_THAT(despawned, ElementsAre("kept"));
  EXPECT_TRUE(cached.empty());
}

TEST_F(DespawnCachedListTest, GameObjectEntriesInACircularListWorkToo) {
  // Differs from the tests above in both the container and the entry type: plain object pointers
  // in place of references to a component.
  Utilities::CircularList<eng::GameObject*> cached = {SpawnNamed("a")->gameObject(), SpawnNamed("b")->gameObject()};
  ListExtentions::DespawnCachedList(cached);
  EXPECT_THAT(despawned, ElementsAre("a", "b"));
  EXPECT_TRUE(cached.empty());
}

}  // namespace
}  // namespace VelkGames::Utility::Extentions
