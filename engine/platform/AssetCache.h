#pragma once
// Loaded assets kept by key so that a second load of the same key shares the first one.
// The cache holds one reference of its own; UnloadUnused drops every asset that nobody
// else holds any more.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace eng {

class AssetCache {
 public:
  // Replaces any asset under the same key. An empty asset is refused with a warning.
  template <typename T>
  static void Put(const std::string& key, std::shared_ptr<T> asset) {
    PutErased(key, std::shared_ptr<void>(std::move(asset)), typeid(T));
  }
  // Empty when the key is absent.
  static std::shared_ptr<void> Get(const std::string& key);
  // Empty when the key is absent or holds an asset of another type.
  template <typename T>
  static std::shared_ptr<T> Get(const std::string& key) {
    auto found = Find(key, typeid(T));
    return found ? std::static_pointer_cast<T>(found) : nullptr;
  }
  static bool Contains(const std::string& key);
  static std::size_t Count();
  static void Remove(const std::string& key);
  static void Clear();
  // Returns how many assets were dropped.
  static std::size_t UnloadUnused();

 private:
  struct Entry {
    std::shared_ptr<void> asset;
    std::type_index type;
  };
  static void PutErased(const std::string& key, std::shared_ptr<void> asset, std::type_index type);
  static std::shared_ptr<void> Find(const std::string& key, std::type_index type);
  static std::map<std::string, Entry>& Entries();
};

}  // namespace eng
