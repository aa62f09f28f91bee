#pragma once
// A reference to one asset of the content catalogue by its identifier (its key), which loads
// the asset through the loader and keeps the handle of that load until it is released.
// Typed references (AssetReferenceT<T>) load their asset as a T.
#include <memory>
#include <string>
#include <typeindex>

#include "engine/content/ContentLoader.h"

namespace eng {

class AssetReference {
 public:
  AssetReference() = default;
  explicit AssetReference(std::string guid, ContentLoader* loader = nullptr)
      : guid_(std::move(guid)), loader_(loader) {}
  virtual ~AssetReference() = default;

  const std::string& AssetGUID() const { return guid_; }
  const std::string& RuntimeKey() const { return guid_; }
  bool RuntimeKeyIsValid() const { return !guid_.empty(); }
  ContentLoader& loader() const { return loader_ ? *loader_ : ContentLoader::Main(); }

  // Loads the asset as `type`. A reference loads once: asked again while its handle lives, it
  // logs an error and returns that handle.
  virtual ContentHandle LoadAssetAsync(std::type_index type);
  // Releases the kept handle; nothing when there is none.
  virtual void ReleaseAsset();
  // The handle of the last load, while it has not been released.
  const ContentHandle& OperationHandle() const { return handle_; }
  bool IsValid() const { return handle_ && handle_->IsValid(); }
  bool IsDone() const { return IsValid() && handle_->IsDone(); }
  std::shared_ptr<const void> Asset() const { return IsValid() ? handle_->ErasedResult() : nullptr; }
  // Whether a file at `path` could be this reference's asset; nothing is known of files at
  // run time, so never.
  virtual bool ValidateAsset(const std::string& /*path*/) const { return false; }

 protected:
  void Keep(ContentHandle handle) { handle_ = std::move(handle); }

 private:
  std::string guid_;
  ContentLoader* loader_ = nullptr;
  ContentHandle handle_;
};

template <class T>
class AssetReferenceT : public AssetReference {
 public:
  using AssetReference::AssetReference;
  using AssetType = T;
  ContentHandle LoadAssetAsync() { return AssetReference::LoadAssetAsync(typeid(T)); }
  using AssetReference::LoadAssetAsync;
  std::shared_ptr<const T> TypedAsset() const { return IsValid() ? OperationHandle()->template Result<T>() : nullptr; }
};

}  // namespace eng
