/*
 * Builds tweens for interface components, each reading and writing one property through a captured
 * pointer to the component. All of them pass through Linked, which makes the component both the
 * target and the owner. Start values come from the getters, so callers give only the end and the
 * duration.
 */
#include "engine/animation/UiTweens.h"

#include "engine/animation/LinkedTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
// Watches the component itself, not its game object as the transform shortcuts do, so removing
// just the component also ends the tween.
template <class C>
Tween Linked(Tween tween, C& component) {
  return LinkedTween(tween, &component, &component);
}

Tween AnchorAxis(RectTransform& rect, int axis, float end, float duration) {
  RectTransform* r = &rect;
  auto get = [r, axis] { return r->anchoredPosition()[axis]; };
  auto set = [r, axis](float v) {
    // Reads the current position at each write so that x and y tweens can overlap: with x at 40
    // from another tween, a y write of 10 gives (40, 10).
    Vector2 p = r->anchoredPosition();
    p[axis] = v;
    r->setAnchoredPosition(p);
  };
  return Linked(Tweens::To<float>(get, set, end, duration), rect);
}
}  // namespace

Tween DOFade(CanvasGroup& group, float end, float duration) {
  CanvasGroup* g = &group;
  return Linked(Tweens::To<float>([g] { return g->alpha(); }, [g](float a) { g->setAlpha(a); }, end, duration),
                group);
}

Tween DOFade(Graphic& graphic, float end, float duration) {
  Graphic* g = &graphic;
  return Linked(Tweens::To<float>([g] { return g->alpha(); }, [g](float a) { g->setAlpha(a); }, end, duration),
                graphic);
}

Tween DOColor(Graphic& graphic, const Color& end, float duration) {
  Graphic* g = &graphic;
  return Linked(Tweens::To<Color>([g] { return g->color(); }, [g](Color c) { g->setColor(c); }, end, duration),
                graphic);
}

Tween DOFillAmount(Image& image, float end, float duration) {
  Image* i = &image;
  return Linked(
      Tweens::To<float>([i] { return i->fillAmount(); }, [i](float v) { i->setFillAmount(v); }, end, duration),
      image);
}

// Drives both axes with one tween; use the X and Y versions together when the axes need different
// durations or eases.
Tween DOAnchorPos(RectTransform& rect, const Vector2& end, float duration) {
  RectTransform* r = &rect;
  return Linked(Tweens::To<Vector2>([r] { return r->anchoredPosition(); },
                                    [r](Vector2 p) { r->setAnchoredPosition(p); }, end, duration),
                rect);
}

Tween DOAnchorPosX(RectTransform& rect, float end, float duration) { return AnchorAxis(rect, 0, end, duration); }
Tween DOAnchorPosY(RectTransform& rect, float end, float duration) { return AnchorAxis(rect, 1, end, duration); }

Tween DOSizeDelta(RectTransform& rect, const Vector2& end, float duration) {
  RectTransform* r = &rect;
  return Linked(
      Tweens::To<Vector2>([r] { return r->sizeDelta(); }, [r](Vector2 s) { r->setSizeDelta(s); }, end, duration),
      rect);
}

}  // namespace eng
