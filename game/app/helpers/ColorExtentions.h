/*
 * Returns a copy of a colour with its alpha replaced; the value is not clamped.
 */
#pragma once
#include "engine/base/Math.h"

namespace VelkGames::Utility::Extentions {

class ColorExtentions {
 public:
  ColorExtentions() = delete;

  static eng::Color SetAlpha(eng::Color color, float alphaValue) {
    color.a = alphaValue;
    return color;
  }
};

}  // namespace VelkGames::Utility::Extentions
