#pragma once
// Fits its own rectangle to the screen's safe area (the part no notch, rounded corner or
// system bar covers) by setting its anchors, and re-fits it in the frame the safe area, the
// screen size or the orientation changes. Screens put their content inside it, and pop-ups
// and hand tutorials are placed into the one on the static main canvas.
//
// In the editor, Sim can stand in for the safe area of a few phones; elsewhere the platform's
// safe area is always used.
#include <array>

#include "engine/base/Rect.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace VelkGames::SafeAreaContents {

class SafeArea : public eng::Component {
 public:
  enum class SimDevice { None = 0, iPhoneX = 1, iPhoneXsMax = 2, Pixel3XL_LSL = 3, Pixel3XL_LSR = 4 };
  // Editor only.
  static inline SimDevice Sim = SimDevice::None;

  // Normalised safe areas (x, y, width, height): element 0 in portrait, element 1 in landscape.
  std::array<eng::Rect, 2> NSA_iPhoneX{{{0, 0.0418719f, 1, 0.9039409f}, {0.0541872f, 0.056f, 0.8916256f, 0.944f}}};
  std::array<eng::Rect, 2> NSA_iPhoneXsMax{
      {{0, 0.0379464f, 1, 0.9129464f}, {0.0491071f, 0.0507246f, 0.9017857f, 0.9492754f}}};
  std::array<eng::Rect, 2> NSA_Pixel3XL_LSL{{{0, 0, 1, 0.9422297f}, {0, 0, 0.9422297f, 1}}};
  std::array<eng::Rect, 2> NSA_Pixel3XL_LSR{{{0, 0, 1, 0.9422297f}, {0.0577703f, 0, 0.9422297f, 1}}};

  eng::Ref<eng::RectTransform> Panel;
  eng::Rect LastSafeArea{0, 0, 0, 0};
  int LastScreenWidth = 0;
  int LastScreenHeight = 0;
  eng::ScreenOrientation LastOrientation = eng::ScreenOrientation::AutoRotation;
  bool ConformX = true;
  bool ConformY = true;
  bool Logging = false;

  // Re-fits the panel if anything it depends on changed since the last fit.
  void Refresh();
  // The safe area in screen pixels.
  eng::Rect GetSafeArea() const;
  void ApplySafeArea(eng::Rect r);

 protected:
  void Awake() override;
  void Update() override;

 private:
  const std::array<eng::Rect, 2>* SimulatedDevice() const;
};

}  // namespace VelkGames::SafeAreaContents
