#pragma once
// Tween shortcuts for user-interface elements. Each returns the running tween; the
// animated component is its target (Tweens::Kill(&group) stops a fade of that group), and
// the tween dies with the component.
//
// The anchored-position and size tweens belong to the RectTransform component; scale and
// rotation tweens of the same element (TransformTweens.h) belong to its Transform, so an
// element that runs both is stopped by killing both.
#include "engine/base/Math.h"
#include "engine/tween/Tweens.h"

namespace eng {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Opacity (kept within 0..1 by what it fades, so an overshooting ease stops at the ends).
Tween DOFade(CanvasGroup& group, float end, float duration);
Tween DOFade(Graphic& graphic, float end, float duration);
Tween DOColor(Graphic& graphic, const Color& end, float duration);
Tween DOFillAmount(Image& image, float end, float duration);

Tween DOAnchorPos(RectTransform& rect, const Vector2& end, float duration);
Tween DOAnchorPosX(RectTransform& rect, float end, float duration);
Tween DOAnchorPosY(RectTransform& rect, float end, float duration);
Tween DOSizeDelta(RectTransform& rect, const Vector2& end, float duration);

}  // namespace eng
