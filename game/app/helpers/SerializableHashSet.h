#pragma once
// A set the save serializer can store: it is written as one array, "m_keys", and read back
// from it. Everything else is the live set's own interface.
#include <nlohmann/json.hpp>

#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace VelkGames::Utilities {

template <class T>
class SerializableHashSet {
 public:
  using Set = std::unordered_set<T>;
  using iterator = typename Set::iterator;
  using const_iterator = typename Set::const_iterator;

  SerializableHashSet() = default;
  explicit SerializableHashSet(Set set) : m_hashSet(std::move(set)) {}

  void OnBeforeSerialize() { m_keys.emplace(m_hashSet.begin(), m_hashSet.end()); }
  // A stored array, when there is one, replaces the contents; the array is then dropped.
  void OnAfterDeserialize() {
    if (m_keys) {
      m_hashSet.clear();
      m_hashSet.insert(m_keys->begin(), m_keys->end());
    }
    m_keys.reset();
  }

  Set& hashSet() { return m_hashSet; }
  const Set& hashSet() const { return m_hashSet; }

  std::pair<iterator, bool> insert(const T& value) { return m_hashSet.insert(value); }
  template <class... Args>
  std::pair<iterator, bool> emplace(Args&&... args) { return m_hashSet.emplace(std::forward<Args>(args)...); }
  bool contains(const T& value) const { return m_hashSet.contains(value); }
  iterator find(const T& value) { return m_hashSet.find(value); }
  const_iterator find(const T& value) const { return m_hashSet.find(value); }
  std::size_t erase(const T& value) { return m_hashSet.erase(value); }
  void clear() { m_hashSet.clear(); }
  std::size_t size() const { return m_hashSet.size(); }
  bool empty() const { return m_hashSet.empty(); }
  iterator begin() { return m_hashSet.begin(); }
  iterator end() { return m_hashSet.end(); }
  const_iterator begin() const { return m_hashSet.begin(); }
  const_iterator end() const { return m_hashSet.end(); }

  friend void to_json(nlohmann::json& json, const SerializableHashSet& set) {
    json = nlohmann::json{{"m_keys", std::vector<T>(set.m_hashSet.begin(), set.m_hashSet.end())}};
  }
  friend void from_json(const nlohmann::json& json, SerializableHashSet& set) {
    if (json.is_object() && json.contains("m_keys") && !json.at("m_keys").is_null()) {
      set.m_keys = json.at("m_keys").get<std::vector<T>>();
    }
    set.OnAfterDeserialize();
  }

 private:
  Set m_hashSet;
  std::optional<std::vector<T>> m_keys;
};

}  // namespace VelkGames::Utilities
