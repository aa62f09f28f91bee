/*
 * Loads an asset through the reference's loader and keeps the handle, which refuses a second load
 * while it is valid, until ReleaseAsset clears it.
 */
#include "engine/content/AssetReference.h"

#include "engine/platform/Log.h"

namespace eng {

ContentHandle AssetReference::LoadAssetAsync(std::type_index type) {
  if (IsValid()) {
    Log::Error("The asset reference '{0}' is loaded already; release it before loading it again", guid_);
    return handle_;
  }
  handle_ = loader().LoadAsset(guid_, type);
  return handle_;
}

void AssetReference::ReleaseAsset() {
  if (!handle_) return;
  loader().Release(handle_);
  handle_.reset();
}

}  // namespace eng
