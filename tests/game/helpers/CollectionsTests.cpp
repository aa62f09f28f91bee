// The kit's collections: the circular list's neighbours, and the dictionary and set that
// the save serializer stores as arrays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/app/helpers/CircularList.h"
#include "game/app/helpers/SerializableDictionary.h"
#include "game/app/helpers/SerializableHashSet.h"

namespace VelkGames::Utilities {
namespace {

using nlohmann::json;

// Exercises the circular list's neighbour lookup and the JSON round trips of the dictionary and
// the set. Both containers are written as arrays under fixed member names, so a load has to
// rebuild the contents from those arrays. The load tests put something into the container first,
// which shows whether a stored value replaced the contents or was ignored. The hook test calls the
// two conversion steps by hand to show what each does to the arrays and to the live pairs.
TEST(CircularListTest, NeighboursWrapAroundTheEnds) {
  const CircularList<std::string> three = {"a", "b", "c"};
  const CircularList<std::string> one = {"only"};
  struct Case {
    const CircularList<std::string>* list;
    std::size_t index;
    std::string back, front;
  };
  // With three entries, the one behind index 0 is index 2 and the one in front of index 2 is index
  // 0. A single entry is its own neighbour on both sides.
  const std::vector<Case> cases = {
      {&three, 0, "c", "b"},
      {&three, 1, "a", "c"},
      {&three, 2, "b", "a"},
      {&one, 0, "only", "only"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.list->GetBack(c.index), c.back) << c.index;
    EXPECT_EQ(c.list->GetFront(c.index), c.front) << c.index;
  }
}

// Only the neighbour wraps, not the index passed in: with three entries index 3 throws instead of
// being read as 0. An empty list has no valid index, so even 0 throws.
TEST(CircularListTest, AnIndexOutsideTheListIsRefused) {
  CircularList<int> three = {1, 2, 3};
  CircularList<int> empty;
  EXPECT_THROW(three.GetBack(3), std::out_of_range);
  EXPECT_THROW(three.GetFront(3), std::out_of_range);
  EXPECT_THROW(empty.GetBack(0), std::out_of_range);
  EXPECT_THROW(empty.GetFront(0), std::out_of_range);
}

using Counts = SerializableDictionary<std::string, int>;

TEST(SerializableDictionaryTest, SavesAsParallelArraysAndLoadsBack) {
  Counts saved;
  saved["gold"] = 120;
  saved["gems"] = 3;
  const json stored = saved;
  ASSERT_TRUE(stored.contains("m_keys"));
  ASSERT_TRUE(stored.contains("m_values"));
  ASSERT_EQ(stored["m_keys"].size(), 2u);
  // A hash map has no fixed order, so the test can't expect gold first. It checks that position i
  // of both arrays belongs to the same pair, by looking the stored key up in the source.
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(saved.at(stored["m_keys"][i].get<std::string>()), stored["m_values"][i].get<int>());
  }

  Counts loaded;
  stored.get_to(loaded);
  EXPECT_EQ(loaded.dictionary(), saved.dictionary());
}

TEST(SerializableDictionaryTest, LoadingReplacesTheContentsOnlyFromArraysOfOneLength) {
  const std::unordered_map<std::string, int> before = {{"old", 1}};
  struct Case {
    const char* what;
    json stored;
    std::unordered_map<std::string, int> after;
  };
  // The first three rows load and the last five leave the old pair in place. Two keys against one
  // value is refused as a whole, so the pair that could be matched is not loaded either. With key
  // "a" stored twice, the values 1 and 2 are applied in order and 2 remains.
  const std::vector<Case> cases = {
      {"pairs replace the contents", {{"m_keys", {"a", "b"}}, {"m_values", {1, 2}}}, {{"a", 1}, {"b", 2}}},
      {"a later duplicate key wins", {{"m_keys", {"a", "a"}}, {"m_values", {1, 2}}}, {{"a", 2}}},
      {"empty arrays empty it", {{"m_keys", json::array()}, {"m_values", json::array()}}, {}},
      {"lengths differ", {{"m_keys", {"a", "b"}}, {"m_values", {1}}}, before},
      {"values missing", {{"m_keys", {"a"}}}, before},
      {"keys missing", {{"m_values", {1}}}, before},
      {"keys null", {{"m_keys", nullptr}, {"m_values", {1}}}, before},
      {"not an object", json::array(), before},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Counts counts;
    // Starting from a known pair tells a refused load, which keeps "old", from one that emptied
    // the dictionary.
    counts.CopyFrom(before);
    c.stored.get_to(counts);
    EXPECT_EQ(counts.dictionary(), c.after);
  }
}

TEST(SerializableDictionaryTest, CopyFromReplacesEveryPair) {
  Counts counts;
  counts["stale"] = 7;
  counts.CopyFrom({{"a", 1}, {"b", 2}});
  EXPECT_EQ(counts.dictionary(), (std::unordered_map<std::string, int>{{"a", 1}, {"b", 2}}));
}

TEST(SerializableDictionaryTest, TheStorageFormWrapsEachValueInData) {
  using Lists = SerializableDictionary<int, std::vector<int>, SerializableDictionaryStorage<std::vector<int>>>;
  Lists saved;
  saved[4] = {1, 2, 3};
  const json stored = saved;
  // Key 4 stays a plain number, while its list becomes an object with the list under "data".
  // Loading has to unwrap that object again.
  EXPECT_EQ(stored, json::parse(R"({"m_keys": [4], "m_values": [{"data": [1, 2, 3]}]})"));

  Lists loaded;
  stored.get_to(loaded);
  EXPECT_EQ(loaded.at(4), (std::vector<int>{1, 2, 3}));
}

TEST(SerializableDictionaryTest, TheSerializerHooksWorkOnTheArraysDirectly) {
  Counts counts;
  counts["a"] = 1;
  // Copies the live pairs into the arrays, so the later change to 5 does not reach them. The load
  // below then brings back 1.
  counts.OnBeforeSerialize();
  counts["a"] = 5;  // changed after the save's snapshot
  counts.OnAfterDeserialize();
  EXPECT_EQ(counts.at("a"), 1);
  counts["a"] = 6;
  counts.OnAfterDeserialize();  // the arrays were dropped: nothing to load
  EXPECT_EQ(counts.at("a"), 6);
}

TEST(SerializableHashSetTest, SavesAsOneArrayAndRefillsFromIt) {
  SerializableHashSet<int> saved;
  saved.insert(3);
  saved.insert(8);
  const json stored = saved;
  // The set gives no order for its entries, so the comparison ignores it.
  EXPECT_THAT(stored["m_keys"].get<std::vector<int>>(), ::testing::UnorderedElementsAre(3, 8));

  struct Case {
    const char* what;
    json stored;
    std::unordered_set<int> after;
  };
  const std::vector<Case> cases = {
      {"round trip", stored, {3, 8}},
      {"duplicates collapse", {{"m_keys", {5, 5, 6}}}, {5, 6}},
      {"an empty array empties it", {{"m_keys", json::array()}}, {}},
      {"no array", json::object(), {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SerializableHashSet<int> loaded;
    // The 1 must vanish whenever an array is loaded, even an empty one, and must stay when the
    // stored object has no array.
    loaded.insert(1);
    c.stored.get_to(loaded);
    EXPECT_EQ(loaded.hashSet(), c.after);
  }
}

}  // namespace
}  // namespace VelkGames::Utilities
