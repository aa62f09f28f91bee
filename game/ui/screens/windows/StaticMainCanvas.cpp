#include "game/ui/screens/windows/StaticMainCanvas.h"

#include "engine/core/GameObject.h"
#include "game/ui/screens/widgets/SafeArea.h"

namespace VelkGames::Systems::Windows::MainUIWindows {

void StaticMainCanvas::Initialize() {
  if (canvas) canvas->setPlaneDistance(PLANE_DISTANCE);
}

eng::RectTransform* StaticMainCanvas::SafeAreaRectTransform() {
  if (!safeAreaTransform)
    if (auto* safeArea = gameObject()->GetComponentInChildren<SafeAreaContents::SafeArea>())
      // A panel that has not woken yet has not taken its rectangle: take it from its object.
      safeAreaTransform = safeArea->Panel ? safeArea->Panel.get() : safeArea->GetComponent<eng::RectTransform>();
  return safeAreaTransform.get();
}

}  // namespace VelkGames::Systems::Windows::MainUIWindows
