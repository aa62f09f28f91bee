#pragma once
// Shows a sprite of a loaded atlas on the image of its object. The image draws what it has
// (a built-in shape) until the atlas is loaded, and goes on drawing it when the content has
// no such atlas or sprite (the reason is logged). With content that has no catalogue at
// all, as in tests and tools, nothing is asked for. With `replaces`, that label (a glyph
// standing in for the picture) is hidden once the sprite shows, and the image, which then
// starts hidden, is shown.
#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace VelkGames::Systems::AddressableSystem {

class ContentSprite final : public eng::Component {
 public:
  // The atlas of the interface's icons.
  static constexpr const char* ICONS_ATLAS = "sprites/icons";

  ContentSprite(std::string atlasKey, std::string spriteName, eng::Text* replaces = nullptr)
      : atlasKey_(std::move(atlasKey)), spriteName_(std::move(spriteName)), replaces_(replaces) {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  bool showing() const { return showing_; }

 private:
  void Show(const eng::ContentOperation& loaded);

  std::string atlasKey_;
  std::string spriteName_;
  eng::Ref<eng::Text> replaces_;
  eng::ContentHandle handle_;
  bool showing_ = false;
};

}  // namespace VelkGames::Systems::AddressableSystem
