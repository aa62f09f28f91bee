#pragma once
// How big one canvas unit is on the screen. With ScaleWithScreenSize, a layout made for the
// reference resolution (a 1080x1920 portrait phone by default) keeps its proportions on any
// screen: the scale follows the width, the height, or a blend of the two in log space.
#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace eng {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode() const { return mode_; }
  void setUiScaleMode(ScaleMode mode) { mode_ = mode; }
  // Used by ConstantPixelSize; kept above zero.
  float scaleFactor() const { return scaleFactor_; }
  void setScaleFactor(float factor);
  Vector2 referenceResolution() const { return reference_; }
  void setReferenceResolution(const Vector2& resolution);
  // 0 follows the width, 1 the height.
  float matchWidthOrHeight() const { return match_; }
  void setMatchWidthOrHeight(float match) { match_ = Mathf::Clamp01(match); }
  // Instead of the blend: the larger scale at which the whole reference layout still fits
  // the screen (the width's on a narrow screen, the height's on a wide one).
  bool shrinkToFit() const { return shrink_; }
  void setShrinkToFit(bool value) { shrink_ = value; }

  // The scale for a screen of the given size in pixels.
  float ComputeScaleFactor(int screenWidth, int screenHeight) const;

 private:
  ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
  float scaleFactor_ = 1;
  Vector2 reference_{1080, 1920};
  float match_ = 0;
  bool shrink_ = false;
};

}  // namespace eng
