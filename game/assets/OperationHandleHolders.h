#pragma once
// The addressables system keeps the handle of every finished asset load, grouped by the type
// of what it was loaded by: one holder per asset-reference type (kind one) and one per type
// of key or location collection (kind two). Each holder keeps at most one handle per
// reference or collection, in the order they were added, and releases them one by one or
// all at once.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/content/AssetReference.h"
#include "engine/content/ContentLoader.h"

namespace VelkGames::Systems::AddressableSystem {

// What the asset manager's lists hold: any holder, released as a whole.
class IReleaseableHolder {
 public:
  virtual ~IReleaseableHolder() = default;
  virtual void ReleaseAll() = 0;
};

template <class T>
class IReleaseableAsyncOperationHandleHolder : public IReleaseableHolder {
 public:
  virtual void ReleaseTargetAsset(T asset) = 0;
};

// Kind one: handles kept by asset reference (compared by identity).
template <class T>
class AssetReferanceAsyncOperationHandleDictionaryHolder final : public IReleaseableAsyncOperationHandleHolder<T*> {
 public:
  static bool HasInstance() { return Slot() != nullptr; }
  static AssetReferanceAsyncOperationHandleDictionaryHolder& Instance() {
    if (!Slot()) Slot().reset(new AssetReferanceAsyncOperationHandleDictionaryHolder());
    return *Slot();
  }

  // False (and nothing kept) when the reference has a handle here already.
  bool AddNewOperationHandle(T* assetReferance, eng::ContentHandle handle) {
    if (Contains(assetReferance)) return false;
    handles_.emplace_back(assetReferance, std::move(handle));
    return true;
  }
  void ReleaseAll() override {
    for (auto& [reference, handle] : handles_) {
      if (!handle || !handle->IsValid()) continue;
      reference->ReleaseAsset();
      reference->loader().Release(handle);
    }
    handles_.clear();
  }
  void ReleaseTargetAsset(T* assetReference) override {
    const auto found = Find(assetReference);
    if (found == handles_.end()) return;
    assetReference->ReleaseAsset();
    handles_.erase(found);
  }
  bool Contains(const T* assetReference) const { return Find(assetReference) != handles_.end(); }
  bool Holds(const eng::ContentHandle& handle) const {
    return std::any_of(handles_.begin(), handles_.end(), [&](const auto& pair) { return pair.second == handle; });
  }
  std::size_t Count() const { return handles_.size(); }

 private:
  AssetReferanceAsyncOperationHandleDictionaryHolder() = default;
  static std::unique_ptr<AssetReferanceAsyncOperationHandleDictionaryHolder>& Slot() {
    static std::unique_ptr<AssetReferanceAsyncOperationHandleDictionaryHolder> instance;
    return instance;
  }
  auto Find(const T* reference) const {
    return std::find_if(handles_.begin(), handles_.end(), [&](const auto& pair) { return pair.first == reference; });
  }
  auto Find(const T* reference) {
    return std::find_if(handles_.begin(), handles_.end(), [&](const auto& pair) { return pair.first == reference; });
  }

  std::vector<std::pair<T*, eng::ContentHandle>> handles_;
};

// Kind two: handles kept by collection of keys or locations (compared by value).
template <class T>
class ListAssetReferanceAsyncOperationHandleDictionaryHolder final
    : public IReleaseableAsyncOperationHandleHolder<const T&> {
 public:
  static bool HasInstance() { return Slot() != nullptr; }
  static ListAssetReferanceAsyncOperationHandleDictionaryHolder& Instance() {
    if (!Slot()) Slot().reset(new ListAssetReferanceAsyncOperationHandleDictionaryHolder());
    return *Slot();
  }

  bool AddNewOperationHandle(const T& assetReferance, eng::ContentHandle handle) {
    if (Contains(assetReferance)) return false;
    handles_.emplace_back(assetReferance, std::move(handle));
    return true;
  }
  void ReleaseAll() override {
    for (auto& [collection, handle] : handles_)
      if (handle && handle->IsValid()) eng::ContentLoader::Main().Release(handle);
    handles_.clear();
  }
  void ReleaseTargetAsset(const T& assetReference) override {
    const auto found = std::find_if(handles_.begin(), handles_.end(),
                                    [&](const auto& pair) { return pair.first == assetReference; });
    if (found == handles_.end()) return;
    eng::ContentLoader::Main().Release(found->second);
    handles_.erase(found);
  }
  bool Holds(const eng::ContentHandle& handle) const {
    return std::any_of(handles_.begin(), handles_.end(), [&](const auto& pair) { return pair.second == handle; });
  }
  bool Contains(const T& collection) const {
    return std::any_of(handles_.begin(), handles_.end(), [&](const auto& pair) { return pair.first == collection; });
  }
  std::size_t Count() const { return handles_.size(); }

 private:
  ListAssetReferanceAsyncOperationHandleDictionaryHolder() = default;
  static std::unique_ptr<ListAssetReferanceAsyncOperationHandleDictionaryHolder>& Slot() {
    static std::unique_ptr<ListAssetReferanceAsyncOperationHandleDictionaryHolder> instance;
    return instance;
  }

  std::vector<std::pair<T, eng::ContentHandle>> handles_;
};

}  // namespace VelkGames::Systems::AddressableSystem
