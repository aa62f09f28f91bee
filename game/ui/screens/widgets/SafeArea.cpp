/*
 * Checks the screen every frame and turns the safe area from pixels into fractions for the panel's
 * anchors. Refresh fetches the area, stops if nothing differs from the Last values, and otherwise
 * records the screen's state and passes the area to ApplySafeArea. Awake finds the panel and does
 * the first fit; without a panel it destroys the object.
 */
#include "game/ui/screens/widgets/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

namespace VelkGames::SafeAreaContents {

void SafeArea::Awake() {
  Panel = GetComponent<eng::RectTransform>();
  if (!Panel) {
    eng::Log::Error("Cannot apply safe area - no RectTransform found on " + gameObject()->name());
    eng::Destroy(gameObject());
    return;
  }
  Refresh();
}

void SafeArea::Update() { Refresh(); }

void SafeArea::Refresh() {
  const eng::Rect safeArea = GetSafeArea();
  // The screen is compared as well as the area, because the same pixel rectangle gives different
  // anchors on a screen of another size.
  const bool screenChanged = eng::Screen::width() != LastScreenWidth || eng::Screen::height() != LastScreenHeight ||
                             eng::Screen::orientation() != LastOrientation;
  if (safeArea == LastSafeArea && !screenChanged) return;
  LastScreenWidth = eng::Screen::width();
  LastScreenHeight = eng::Screen::height();
  LastOrientation = eng::Screen::orientation();
  ApplySafeArea(safeArea);
}

const std::array<eng::Rect, 2>* SafeArea::SimulatedDevice() const {
  switch (Sim) {
    case SimDevice::iPhoneX: return &NSA_iPhoneX;
    case SimDevice::iPhoneXsMax: return &NSA_iPhoneXsMax;
    case SimDevice::Pixel3XL_LSL: return &NSA_Pixel3XL_LSL;
    case SimDevice::Pixel3XL_LSR: return &NSA_Pixel3XL_LSR;
    case SimDevice::None: break;
  }
  return nullptr;
}

eng::Rect SafeArea::GetSafeArea() const {
  eng::Rect safeArea = eng::Screen::safeArea();
  const std::array<eng::Rect, 2>* simulated = eng::Application::isEditor() ? SimulatedDevice() : nullptr;
  if (!simulated) return safeArea;
  const float width = static_cast<float>(eng::Screen::width());
  const float height = static_cast<float>(eng::Screen::height());
  // A square screen counts as landscape. For iPhoneX on a 1000 by 2000 screen, the portrait entry
  // gives y of about 83.7 and a height of about 1807.9 pixels.
  const eng::Rect& normalised = (*simulated)[eng::Screen::height() > eng::Screen::width() ? 0 : 1];
  return {normalised.x * width, normalised.y * height, normalised.width * width, normalised.height * height};
}

void SafeArea::ApplySafeArea(eng::Rect r) {
  // Stored before the Conform switches alter r, since Refresh compares it with the unaltered area;
  // an altered copy could differ every frame and force a new fit each time.
  LastSafeArea = r;
  const float width = static_cast<float>(eng::Screen::width());
  const float height = static_cast<float>(eng::Screen::height());
  if (!ConformX) {
    r.x = 0;
    r.width = width;
  }
  if (!ConformY) {
    r.y = 0;
    r.height = height;
  }
  if (width >= 1 && height >= 1) {
    // On a 1000 by 2000 screen, an area with y 100 and height 1800 gives vertical anchors of 0.05
    // and 0.95.
    const eng::Vector2 anchorMin(r.x / width, r.y / height);
    const eng::Vector2 anchorMax((r.x + r.width) / width, (r.y + r.height) / height);
    if (anchorMin.x >= 0 && anchorMin.y >= 0 && anchorMax.x >= 0 && anchorMax.y >= 0 && Panel)
      Panel->setAnchors(anchorMin, anchorMax);
  }
  if (Logging)
    eng::Log::Info("New safe area applied to {0}: x={1}, y={2}, w={3}, h={4} on full extents w={5}, h={6}",
                   gameObject()->name(), r.x, r.y, r.width, r.height, eng::Screen::width(), eng::Screen::height());
}

}  // namespace VelkGames::SafeAreaContents
