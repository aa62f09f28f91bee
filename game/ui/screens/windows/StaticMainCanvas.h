#pragma once
// The canvas that stays for the whole run and holds the safe-area rectangle into which
// pop-ups and hand tutorials are placed.
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/windows/BaseWindow.h"

namespace VelkGames::Systems::Windows::MainUIWindows {

class StaticMainCanvas : public BaseWindow {
 public:
  static constexpr float PLANE_DISTANCE = 100;

  // The rectangle of the first active safe-area panel on this canvas or below it, found on
  // first use and kept; null while there is none.
  eng::RectTransform* SafeAreaRectTransform();

 protected:
  void Initialize() override;

 private:
  eng::Ref<eng::RectTransform> safeAreaTransform;
};

}  // namespace VelkGames::Systems::Windows::MainUIWindows
