#pragma once
// A finger picture that follows the pointer and dips while pressed.
#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/screens/widgets/BaseCursor.h"

namespace VelkGames::UI::Stars::Cursors {

class FingerCursor : public BaseCursor {
 public:
  static constexpr float PRESSED_SCALE = 0.7f;
  static constexpr float PRESS_TIME = 0.1f;

  void Initialize() override;
  void DeInitialize() override;
  // Places the picture at this anchored position inside the cursor's parent.
  void SetPosition(const eng::Vector3& position) override;
  void SetState(bool isTouchDown) override;
  void SetActivation(bool activate) override;

  eng::Image* CursorImage() const { return image.get(); }
  const eng::Vector3& DefaultScale() const { return defaultScale; }

 private:
  eng::Ref<eng::RectTransform> rectTransform;
  eng::Ref<eng::Image> image;
  eng::Vector3 defaultScale{1};
};

}  // namespace VelkGames::UI::Stars::Cursors
