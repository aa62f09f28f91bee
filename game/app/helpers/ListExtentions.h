#pragma once
// Operations on lists (std::vector) and arrays (std::array, or any random-access container):
// copies, random picks from the engine's random source, and returning pooled objects.
#include <array>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/Random.h"
#include "engine/pool/ObjectPool.h"

namespace VelkGames::Utility::Extentions {

namespace detail {

template <class T>
concept ValueClone = requires(const T& entry) {
  { entry.Clone() } -> std::convertible_to<T>;
};
template <class T>
concept HandleClone = requires(const T& entry) {
  { entry->Clone() } -> std::convertible_to<T>;
};

// What the pool gives back for an entry: the object itself, or a component's object.
template <class T>
eng::GameObject* PooledObjectOf(T* entry) {
  if constexpr (std::is_base_of_v<eng::GameObject, T>) {
    return entry;
  } else {
    static_assert(std::is_base_of_v<eng::Component, T>, "pooled entries are game objects or components");
    return entry ? entry->gameObject() : nullptr;
  }
}
template <class T>
eng::GameObject* PooledObjectOf(const eng::Ref<T>& entry) {
  return PooledObjectOf(entry.get());  // empty once destroyed
}

}  // namespace detail

class ListExtentions {
 public:
  ListExtentions() = delete;

  // A new list or array holding the same entries (handles stay shared).
  template <class T>
  static std::vector<T> Clone(const std::vector<T>& list) {
    return list;
  }
  template <class T, std::size_t N>
  static std::array<T, N> Clone(const std::array<T, N>& array) {
    return array;
  }

  // A new list of the entries' own clones: `entry.Clone()` for values, `entry->Clone()` for
  // handles (a null handle stays null).
  template <class T>
    requires detail::ValueClone<T> || detail::HandleClone<T>
  static std::vector<T> DeepClone(const std::vector<T>& list) {
    std::vector<T> clones;
    clones.reserve(list.size());
    for (const T& entry : list) {
      if constexpr (detail::ValueClone<T>) {
        clones.push_back(entry.Clone());
      } else {
        clones.push_back(entry ? T(entry->Clone()) : T());
      }
    }
    return clones;
  }

  // A uniformly random entry. An empty list has none to give and throws std::out_of_range.
  template <std::ranges::random_access_range List>
  static decltype(auto) GetRandom(List& list) {
    int index = 0;
    return GetRandom(list, index);
  }
  template <std::ranges::random_access_range List>
  static decltype(auto) GetRandom(List& list, int& index) {
    index = RandomIndex(std::ranges::size(list));
    return std::ranges::begin(list)[index];
  }

  // A uniformly random entry among those whose indexes are not listed; listed indexes
  // outside the list are ignored. Throws std::out_of_range when no entry is left.
  template <std::ranges::random_access_range List>
  static decltype(auto) GetRandom(List& list, const std::vector<int>& notIncludedIndexes) {
    int index = 0;
    return GetRandom(list, notIncludedIndexes, index);
  }
  // `index` is the chosen entry's position in the whole list, the same count that
  // notIncludedIndexes uses, so it can be excluded from the next pick.
  template <std::ranges::random_access_range List>
  static decltype(auto) GetRandom(List& list, const std::vector<int>& notIncludedIndexes, int& index) {
    const std::vector<int> remaining = RemainingIndexes(std::ranges::size(list), notIncludedIndexes);
    index = remaining[static_cast<std::size_t>(RandomIndex(remaining.size()))];
    return std::ranges::begin(list)[index];
  }

  // A uniformly random entry, taken out of the list; the others keep their order.
  template <class T>
  static T GetRandomAndRemove(std::vector<T>& list) {
    const auto position = list.begin() + RandomIndex(list.size());
    T entry = std::move(*position);
    list.erase(position);
    return entry;
  }

  // Returns every entry to the object pool at once, in list order, and empties the list.
  // Entries are game objects or components, as pointers or as weak handles (prefer these:
  // an entry whose object is already gone then reads as empty and is skipped).
  template <class Entry>
  static void DespawnCachedList(std::vector<Entry>& list) {
    // Taken out first: a despawned object's callbacks may touch the list (and whatever
    // they add to it stays there).
    std::vector<Entry> entries = std::move(list);
    list.clear();
    for (const Entry& entry : entries) {
      if (eng::GameObject* object = detail::PooledObjectOf(entry)) eng::ObjectPool::Despawn(object);
    }
  }

 private:
  static int RandomIndex(std::size_t count) {
    if (count == 0) throw std::out_of_range("ListExtentions: there is no entry to pick from");
    return eng::Random::Range(0, static_cast<int>(count));
  }

  static std::vector<int> RemainingIndexes(std::size_t count, const std::vector<int>& notIncludedIndexes) {
    std::vector<bool> excluded(count, false);
    for (int index : notIncludedIndexes) {
      if (index >= 0 && static_cast<std::size_t>(index) < count) excluded[static_cast<std::size_t>(index)] = true;
    }
    std::vector<int> remaining;
    for (std::size_t i = 0; i < count; ++i) {
      if (!excluded[i]) remaining.push_back(static_cast<int>(i));
    }
    return remaining;
  }
};

}  // namespace VelkGames::Utility::Extentions
