#pragma once
// A picture on a canvas: a sprite named by its asset key, tinted by the graphic's colour;
// or, when one is set, a sprite asset (a part of a loaded texture), drawn in its stead.
// A Filled image shows only a part of itself, fillAmount of it, uncovered in the way
// fillMethod says (a progress bar, a radial timer).
#include <string>

#include "engine/texture/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
 public:
  // The sprite's asset key; empty draws a plain rectangle of the colour.
  const std::string& sprite() const { return sprite_; }
  void setSprite(std::string sprite) { sprite_ = std::move(sprite); }
  // The loaded sprite drawn instead of the named one; null draws the named one.
  const SpriteRef& spriteAsset() const { return spriteAsset_; }
  void setSpriteAsset(SpriteRef sprite) { spriteAsset_ = std::move(sprite); }
  ImageType type() const { return type_; }
  void setType(ImageType type) { type_ = type; }
  // Kept within 0..1; only drawn for Filled images.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod method) { fillMethod_ = method; }
  // Which edge or corner the fill grows from (0 = left, bottom or bottom-left, counting
  // round as the method allows); the backend reads it.
  int fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool value) { fillClockwise_ = value; }
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool value) { preserveAspect_ = value; }

 private:
  std::string sprite_;
  SpriteRef spriteAsset_;
  ImageType type_ = ImageType::Simple;
  float fillAmount_ = 1;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

}  // namespace eng
