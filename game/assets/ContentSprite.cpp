/*
 * Start requests the atlas, Show runs as its completion callback and puts the sprite on the image,
 * and OnDestroy gives the handle back. Each early return in Show leaves the image and label as
 * Awake left them, with showing_ still false.
 */
#include "game/assets/ContentSprite.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace VelkGames::Systems::AddressableSystem {

void ContentSprite::Awake() {
  if (replaces_.get())
    if (auto* image = GetComponent<eng::Image>()) image->setEnabled(false);
}

void ContentSprite::Start() {
  eng::ContentLoader& loader = eng::ContentLoader::Main();
  if (loader.catalogue().entries().empty()) return;
  handle_ = loader.LoadAsset<eng::SpriteAtlas>(atlasKey_);
  handle_->OnCompleted([this](const eng::ContentOperation& loaded) { Show(loaded); });
}

void ContentSprite::OnDestroy() {
  eng::ContentLoader::Main().Release(handle_);
  handle_.reset();
}

void ContentSprite::Show(const eng::ContentOperation& loaded) {
  const std::shared_ptr<const eng::SpriteAtlas> atlas = loaded.Result<eng::SpriteAtlas>();
  if (!atlas) return;  // the loader has said why
  eng::SpriteRef sprite = atlas->GetSprite(spriteName_);
  if (!sprite) {
    eng::Log::Error("The atlas '{0}' has no sprite '{1}'; its built-in picture is drawn instead", atlasKey_, spriteName_);
    return;
  }
  auto* image = GetComponent<eng::Image>();
  if (!image) return;
  image->setSpriteAsset(std::move(sprite));
  image->setPreserveAspect(true);
  // The label is hidden only here, after the sprite is set, so a failed load or an unknown sprite
  // name leaves the glyph readable.
  if (eng::Text* glyph = replaces_.get()) {
    glyph->setEnabled(false);
    image->setEnabled(true);
  }
  showing_ = true;
}

}  // namespace VelkGames::Systems::AddressableSystem
