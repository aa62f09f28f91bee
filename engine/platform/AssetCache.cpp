/*
 * Keeps assets type-erased in one shared map, each beside the type it was stored under, so a typed
 * lookup can check that tag before the header's template casts the pointer back.
 */
#include "engine/platform/AssetCache.h"

#include "engine/platform/Log.h"

namespace eng {

std::map<std::string, AssetCache::Entry>& AssetCache::Entries() {
  static std::map<std::string, Entry> entries;
  return entries;
}

void AssetCache::PutErased(const std::string& key, std::shared_ptr<void> asset, std::type_index type) {
  if (!asset) {
    Log::Warning("AssetCache: refusing to keep an empty asset under the key '{0}'.", key);
    return;
  }
  Entries().insert_or_assign(key, Entry{std::move(asset), type});
}

std::shared_ptr<void> AssetCache::Get(const std::string& key) {
  const auto it = Entries().find(key);
  return it == Entries().end() ? nullptr : it->second.asset;
}

std::shared_ptr<void> AssetCache::Find(const std::string& key, std::type_index type) {
  const auto it = Entries().find(key);
  // The match is exact: an asset put as a derived type is not found through its base.
  if (it == Entries().end() || it->second.type != type) return nullptr;
  return it->second.asset;
}

bool AssetCache::Contains(const std::string& key) { return Entries().contains(key); }
std::size_t AssetCache::Count() { return Entries().size(); }
void AssetCache::Remove(const std::string& key) { Entries().erase(key); }
void AssetCache::Clear() { Entries().clear(); }

// A count of 1 is the map's own reference. Entries go in key order, so an asset held only by a
// later entry that is dropped here stays until the next call.
std::size_t AssetCache::UnloadUnused() {
  // use_count() is exact here: everything runs on the main thread, so no other thread can be
  // taking a reference while we look.
  return std::erase_if(Entries(), [](const auto& item) { return item.second.asset.use_count() == 1; });
}

}  // namespace eng
