/*
 * Turns a screen size into pixels per canvas unit, kept above zero because Canvas divides by it.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kSmallestScaleFactor = 1e-4f;
}

void CanvasScaler::setScaleFactor(float factor) { scaleFactor_ = std::max(factor, kSmallestScaleFactor); }

void CanvasScaler::setReferenceResolution(const Vector2& resolution) {
  reference_ = glm::max(resolution, Vector2(1));
}

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
  const float w = static_cast<float>(std::max(screenWidth, 1));
  const float h = static_cast<float>(std::max(screenHeight, 1));
  if (shrink_) return std::max(std::min(w / reference_.x, h / reference_.y), kSmallestScaleFactor);
  // In log space doubling and halving cancel out: ratios of 2 and 0.5 at match 0.5 have logs 1 and
  // -1, which blend to 0, a scale of 1. A plain average would give 1.25.
  const float logWidth = std::log2(w / reference_.x);
  const float logHeight = std::log2(h / reference_.y);
  return std::max(std::exp2(logWidth + (logHeight - logWidth) * match_), kSmallestScaleFactor);
}

}  // namespace eng
