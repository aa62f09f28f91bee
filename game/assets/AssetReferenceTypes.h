#pragma once
// The typed asset references of the addressables system: a sprite atlas, a material, and a
// component of an object template.
#include <string>

#include "engine/content/AssetReference.h"
#include "engine/content/ContentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/assets/StoredTemplate.h"

namespace VelkGames::Systems::AddressableSystem::AssetReferenceTypes {

class AssetReferenceAtlas final : public eng::AssetReferenceT<eng::SpriteAtlas> {
 public:
  using AssetReferenceT::AssetReferenceT;
};

class AssetReferenceMaterial final : public eng::AssetReferenceT<eng::Material> {
 public:
  using AssetReferenceT::AssetReferenceT;
};

// A template whose result is its TComponent: the template is loaded, then a chained step
// takes the component from a stored, inactive copy of it.
template <class TComponent>
class ComponentReference final : public eng::AssetReference {
 public:
  using AssetReference::AssetReference;
  using ComponentType = TComponent;

  eng::ContentHandle LoadAssetAsync() {
    if (chained_ && chained_->IsValid()) {
      eng::Log::Error("The component reference '{0}' is loaded already; release it before loading it again",
                      RuntimeKey());
      return chained_;
    }
    eng::ContentHandle templateLoad = loader().template LoadAsset<eng::Prefab>(RuntimeKey());
    chained_ = loader().Chain(templateLoad, [key = RuntimeKey()](const eng::ContentOperation& done) {
      eng::ContentLoader::ChainResult made;
      made.type = typeid(TComponent);
      const std::shared_ptr<const eng::Prefab> prefab = done.Result<eng::Prefab>();
      if (!prefab) return made;
      auto stored = std::make_shared<StoredTemplate>(*prefab);
      TComponent* component = stored->root() ? stored->root()->template GetComponent<TComponent>() : nullptr;
      // The component lives as long as its stored copy: the result shares the copy's ownership.
      if (component) made.result = std::shared_ptr<const void>(stored, component);
      return made;
    });
    Keep(chained_);
    return chained_;
  }
  eng::ContentHandle LoadAssetAsync(std::type_index) override { return LoadAssetAsync(); }

  // Whether `object` is a template that carries a TComponent.
  bool ValidateAsset(const eng::GameObject* object) const {
    return object && object->template GetComponent<TComponent>() != nullptr;
  }
  bool ValidateAsset(const std::string& /*path*/) const override { return false; }

  void ReleaseAsset() override {
    loader().Release(chained_);
    chained_.reset();
    AssetReference::ReleaseAsset();
  }

  // Destroys the object that carries the handle's component, then releases the handle.
  void ReleaseInstance(const eng::ContentHandle& handle) {
    if (!handle) return;
    if (const std::shared_ptr<const TComponent> component = handle->template Result<TComponent>())
      eng::Destroy(component->gameObject());
    loader().Release(handle);
  }

  const eng::ContentHandle& ChainedHandle() const { return chained_; }

 private:
  eng::ContentHandle chained_;
};

}  // namespace VelkGames::Systems::AddressableSystem::AssetReferenceTypes
