#pragma once
// A dictionary the save serializer can store: it is written as two parallel arrays, the
// keys ("m_keys") and the values ("m_values"), and read back pair by pair. Everything else
// is the live dictionary's own interface.
//
//   SerializableDictionary<std::string, int> counts;
//   nlohmann::json saved = counts;            // {"m_keys": [...], "m_values": [...]}
//   saved.get_to(counts);
//
// The three-argument form stores each value wrapped in a storage record with one field,
// `data` (SerializableDictionaryStorage<TValue>, or a record derived from it), for values
// that are collections themselves.
#include <nlohmann/json.hpp>

#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace VelkGames::Utilities {

template <class TValue>
struct SerializableDictionaryStorage {
  TValue data{};
  friend bool operator==(const SerializableDictionaryStorage&, const SerializableDictionaryStorage&) = default;
};

template <class TValue>
void to_json(nlohmann::json& json, const SerializableDictionaryStorage<TValue>& storage) {
  json = nlohmann::json{{"data", storage.data}};
}
template <class TValue>
void from_json(const nlohmann::json& json, SerializableDictionaryStorage<TValue>& storage) {
  json.at("data").get_to(storage.data);
}

template <class TKey, class TValue, class TValueStorage = void>
class SerializableDictionary {
 public:
  using Dictionary = std::unordered_map<TKey, TValue>;
  using StoredValue = std::conditional_t<std::is_void_v<TValueStorage>, TValue, TValueStorage>;
  using iterator = typename Dictionary::iterator;
  using const_iterator = typename Dictionary::const_iterator;

  SerializableDictionary() = default;
  explicit SerializableDictionary(Dictionary dictionary) : m_dict(std::move(dictionary)) {}

  // Replaces the contents with every pair of `dictionary`.
  void CopyFrom(const Dictionary& dictionary) {
    m_dict.clear();
    m_dict.insert(dictionary.begin(), dictionary.end());
  }

  // The serializer's half of a save: the pairs as two arrays in enumeration order.
  void OnBeforeSerialize() {
    auto [keys, values] = Arrays();
    m_keys = std::move(keys);
    m_values = std::move(values);
  }
  // The serializer's half of a load: arrays of one length replace the contents pair by
  // pair, a later duplicate key winning; missing arrays or arrays of different lengths
  // leave the contents as they are. The arrays are dropped either way.
  void OnAfterDeserialize() {
    if (m_keys && m_values && m_keys->size() == m_values->size()) {
      m_dict.clear();
      for (std::size_t i = 0; i < m_keys->size(); ++i) m_dict.insert_or_assign((*m_keys)[i], Load((*m_values)[i]));
    }
    m_keys.reset();
    m_values.reset();
  }

  // The live dictionary.
  Dictionary& dictionary() { return m_dict; }
  const Dictionary& dictionary() const { return m_dict; }

  TValue& operator[](const TKey& key) { return m_dict[key]; }
  TValue& at(const TKey& key) { return m_dict.at(key); }
  const TValue& at(const TKey& key) const { return m_dict.at(key); }
  bool contains(const TKey& key) const { return m_dict.contains(key); }
  iterator find(const TKey& key) { return m_dict.find(key); }
  const_iterator find(const TKey& key) const { return m_dict.find(key); }
  template <class... Args>
  std::pair<iterator, bool> emplace(Args&&... args) { return m_dict.emplace(std::forward<Args>(args)...); }
  std::pair<iterator, bool> insert(const typename Dictionary::value_type& pair) { return m_dict.insert(pair); }
  template <class V>
  std::pair<iterator, bool> insert_or_assign(const TKey& key, V&& value) {
    return m_dict.insert_or_assign(key, std::forward<V>(value));
  }
  std::size_t erase(const TKey& key) { return m_dict.erase(key); }
  void clear() { m_dict.clear(); }
  std::size_t size() const { return m_dict.size(); }
  bool empty() const { return m_dict.empty(); }
  iterator begin() { return m_dict.begin(); }
  iterator end() { return m_dict.end(); }
  const_iterator begin() const { return m_dict.begin(); }
  const_iterator end() const { return m_dict.end(); }

  friend void to_json(nlohmann::json& json, const SerializableDictionary& dictionary) {
    const auto [keys, values] = dictionary.Arrays();
    json = nlohmann::json{{"m_keys", keys}, {"m_values", values}};
  }
  friend void from_json(const nlohmann::json& json, SerializableDictionary& dictionary) {
    dictionary.m_keys = ReadArray<TKey>(json, "m_keys");
    dictionary.m_values = ReadArray<StoredValue>(json, "m_values");
    dictionary.OnAfterDeserialize();
  }

 private:
  std::pair<std::vector<TKey>, std::vector<StoredValue>> Arrays() const {
    std::pair<std::vector<TKey>, std::vector<StoredValue>> arrays;
    arrays.first.reserve(m_dict.size());
    arrays.second.reserve(m_dict.size());
    for (const auto& [key, value] : m_dict) {
      arrays.first.push_back(key);
      arrays.second.push_back(Store(value));
    }
    return arrays;
  }
  static StoredValue Store(const TValue& value) {
    if constexpr (std::is_void_v<TValueStorage>) {
      return value;
    } else {
      StoredValue stored{};
      stored.data = value;
      return stored;
    }
  }
  static TValue Load(const StoredValue& stored) {
    if constexpr (std::is_void_v<TValueStorage>) {
      return stored;
    } else {
      return stored.data;
    }
  }
  template <class Element>
  static std::optional<std::vector<Element>> ReadArray(const nlohmann::json& json, const char* name) {
    if (!json.is_object() || !json.contains(name) || json.at(name).is_null()) return std::nullopt;
    return json.at(name).template get<std::vector<Element>>();
  }

  Dictionary m_dict;
  std::optional<std::vector<TKey>> m_keys;
  std::optional<std::vector<StoredValue>> m_values;
};

}  // namespace VelkGames::Utilities
