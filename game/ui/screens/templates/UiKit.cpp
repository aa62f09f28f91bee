/*
 * Small building steps from which the screens are put together. Child makes an element, Stretch or
 * Place lays it out in its parent, and Paint or Label gives it a picture or words; the pictures,
 * cards, buttons and clock are chains of these steps. The functions return references to
 * components that live on the created elements, so callers can adjust them or keep pointers.
 * ScreenCanvas and SceneCanvas prepare the root that such a tree hangs from.
 */
#include "game/ui/screens/templates/UiKit.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "game/assets/ContentSprite.h"
#include "game/feedback/sound/GameSounds.h"
#include "game/feedback/sound/SoundSystem.h"
#include "game/feedback/sound/UiSoundComponent.h"
#include "game/ui/screens/templates/UiLook.h"
#include "game/ui/screens/widgets/AnimatedButton.h"
#include "game/ui/screens/widgets/NonMainSceneCanvas.h"

namespace VelkGames::UI::Kit {

namespace {
constexpr const char* CARD_SPRITE = "rounded:56";
constexpr eng::Vector2 SHADOW_OFFSET{0, -12};
}  // namespace

eng::GameObject& Child(eng::GameObject& parent, std::string name) {
  eng::GameObject* child = eng::GameObject::Create(std::move(name), &parent.transform());
  // Called for its effect: it gives the new element the rectangle that Stretch and Place then set.
  eng::RectTransform::Of(*child);
  return *child;
}

eng::RectTransform& Stretch(eng::GameObject& element, float inset) {
  eng::RectTransform& rect = eng::RectTransform::Of(element);
  rect.setAnchors({0, 0}, {1, 1});
  rect.setPivot(CENTER);
  // With the anchors in the parent's corners, this is the difference from the parent's size, and
  // the inset counts on both sides. An inset of 8 in a 440 by 104 parent gives 424 by 88.
  rect.setSizeDelta({-2 * inset, -2 * inset});
  rect.setAnchoredPosition({0, 0});
  return rect;
}

eng::RectTransform& Place(eng::GameObject& element, const eng::Vector2& anchor, const eng::Vector2& position,
                          const eng::Vector2& size, const eng::Vector2& pivot) {
  eng::RectTransform& rect = eng::RectTransform::Of(element);
  // Both anchors are the same point, so the size delta is the element's full size and does not
  // follow the parent's. The position is the distance from that point to the pivot.
  rect.setAnchors(anchor, anchor);
  rect.setPivot(pivot);
  rect.setSizeDelta(size);
  rect.setAnchoredPosition(position);
  return rect;
}

eng::Image& Paint(eng::GameObject& element, std::string sprite, const eng::Color& color, bool catchesTouches) {
  // The coin and the hand are pictures of the icon atlas once it is loaded; until then, and
  // without it, the built-in shapes of the same names stand in.
  if (sprite == "coin" || sprite == "hand")
    element.AddComponent<Systems::AddressableSystem::ContentSprite>(Systems::AddressableSystem::ContentSprite::ICONS_ATLAS,
                                                                    sprite);
  // Each call adds another Image, so an element is painted once. The sprite name is moved away
  // just below, which is why the atlas check comes first.
  auto* image = element.AddComponent<eng::Image>();
  image->setSprite(std::move(sprite));
  image->setColor(color);
  image->setRaycastTarget(catchesTouches);
  return *image;
}

eng::Text& Label(eng::GameObject& element, std::string text, int fontSize, const eng::Color& color, bool bold,
                 eng::TextAnchor alignment) {
  auto* label = element.AddComponent<eng::Text>();
  label->setText(std::move(text));
  label->setFontSize(fontSize);
  label->setColor(color);
  label->setFont(bold ? Look::FONT_BOLD : Look::FONT_REGULAR);
  label->setAlignment(alignment);
  // Words never take a touch, so a tap on a button's label still reaches the face behind it.
  label->setRaycastTarget(false);
  return *label;
}

eng::Image& Picture(eng::GameObject& parent, std::string name, std::string sprite, const eng::Color& color,
                    const eng::Vector2& position, const eng::Vector2& size) {
  eng::GameObject& element = Child(parent, std::move(name));
  Place(element, CENTER, position, size);
  return Paint(element, std::move(sprite), color);
}

eng::Text& TextAt(eng::GameObject& parent, std::string name, std::string text, int fontSize, const eng::Color& color,
                  const eng::Vector2& position, const eng::Vector2& size, bool bold) {
  eng::GameObject& element = Child(parent, std::move(name));
  Place(element, CENTER, position, size);
  return Label(element, std::move(text), fontSize, color, bold);
}

// Has to be called before the face is created, or the shadow would be drawn over it. Only the
// lowest 12 units show under a face of the same size.
eng::Image& Shadow(eng::GameObject& parent, std::string sprite, const eng::Vector2& position, const eng::Vector2& size) {
  return Picture(parent, "Shadow", std::move(sprite), Look::SHADOW, position + SHADOW_OFFSET, size);
}

eng::GameObject& Card(eng::GameObject& parent, std::string name, const eng::Vector2& position, const eng::Vector2& size,
                      const eng::Color& color) {
  // The name is copied here because it is needed again for the inner panel: "Card" gives
  // "CardPanel". That panel is returned, not the holder, so callers who want to move the whole
  // card with its shadow must go to its parent.
  eng::GameObject& holder = Child(parent, name);
  Place(holder, CENTER, position, size);
  // The shadow is drawn first and a little low, so the card seems to lift off the screen.
  Shadow(holder, CARD_SPRITE, {0, 0}, size);
  eng::GameObject& panel = Child(holder, std::move(name) + "Panel");
  Stretch(panel);
  Paint(panel, CARD_SPRITE, color);
  return panel;
}

void ClickSound(eng::GameObject& element) {
  using namespace Systems::Sounds;
  // An element that already has a sound keeps it, so calling this twice adds nothing. If the
  // library has no click record, the button stays silent.
  if (element.GetComponent<UiSoundComponent>()) return;
  if (const Sound* click = FindAudioRecord(GameAudioLibrary().uiSounds, "", SoundType::ButtonClick))
    element.AddComponent<UiSoundComponent>()->sound = *click;
}

namespace {

// The shared part of pill and round buttons: a holder that carries the Button and the press
// animation, a shadow, and a face that catches the finger.
eng::Button& ButtonBody(eng::GameObject& parent, std::string name, const char* sprite, const eng::Vector2& anchor,
                        const eng::Vector2& position, const eng::Vector2& size, const eng::Color& face,
                        eng::GameObject*& faceObject) {
  eng::GameObject& holder = Child(parent, std::move(name));
  Place(holder, anchor, position, size);
  Shadow(holder, sprite, {0, 0}, size);
  eng::GameObject& faceElement = Child(holder, "Face");
  Stretch(faceElement);
  Paint(faceElement, sprite, face, true);
  faceObject = &faceElement;
  // The button and its animation sit on the holder, above both shadow and face, so a press moves
  // the two together.
  auto* button = holder.AddComponent<eng::Button>();
  holder.AddComponent<Buttons::AnimatedButton>();
  ClickSound(holder);
  return *button;
}

}  // namespace

eng::Button& PillButton(eng::GameObject& parent, std::string name, std::string label, const eng::Vector2& anchor,
                        const eng::Vector2& position, const eng::Vector2& size, const eng::Color& face,
                        const eng::Color& ink) {
  eng::GameObject* faceObject = nullptr;
  eng::Button& button = ButtonBody(parent, std::move(name), "pill", anchor, position, size, face, faceObject);
  eng::GameObject& text = Child(*faceObject, "Label");
  Stretch(text);
  Label(text, std::move(label), Look::TEXT_BUTTON, ink, true);
  return button;
}

eng::Button& RoundButton(eng::GameObject& parent, std::string name, std::string glyph, const eng::Vector2& anchor,
                         const eng::Vector2& position, float diameter, const eng::Color& face, const eng::Color& ink) {
  eng::GameObject* faceObject = nullptr;
  eng::Button& button =
      ButtonBody(parent, std::move(name), "circle", anchor, position, {diameter, diameter}, face, faceObject);
  eng::GameObject& text = Child(*faceObject, "Glyph");
  Stretch(text);
  // The cast drops the fraction: a diameter of 110 gives 60.5, so the glyph is set at size 60.
  Label(text, std::move(glyph), static_cast<int>(diameter * 0.55f), ink, true);
  return button;
}

eng::GameObject& ClockIcon(eng::GameObject& parent, std::string name, const eng::Vector2& position, float diameter,
                           const eng::Color& color) {
  eng::GameObject& icon = Child(parent, std::move(name));
  Place(icon, CENTER, position, {diameter, diameter});
  // The sprite name takes a whole number, so the ring's width is cut down: a diameter of 130 gives
  // 16.9 and the name "ring:16".
  Paint(icon, "ring:" + std::to_string(static_cast<int>(diameter * 0.13f)), color);
  const float hand = diameter * 0.1f;
  // Hands pivot at their lower end, in the middle of the face: one up, one to the right.
  eng::GameObject& minute = Child(icon, "MinuteHand");
  // The pivot lies a tenth of the way along, so a short tail passes the centre. At a diameter of
  // 130 the hand is 44.2 long, with about 4.4 below the centre and 39.8 above.
  Place(minute, CENTER, {0, 0}, {hand, diameter * 0.34f}, {0.5f, 0.1f});
  Paint(minute, "pill", color);
  eng::GameObject& hour = Child(icon, "HourHand");
  Place(hour, CENTER, {0, 0}, {diameter * 0.26f, hand}, {0.1f, 0.5f});
  Paint(hour, "pill", color);
  return icon;
}

void ScreenCanvas(eng::GameObject& root, int sortingOrder) {
  eng::RectTransform::Of(root);
  auto* canvas = root.AddComponent<eng::Canvas>();
  canvas->setRenderMode(eng::RenderMode::ScreenSpaceOverlay);
  canvas->setSortingOrder(sortingOrder);
  auto* scaler = root.AddComponent<eng::CanvasScaler>();
  scaler->setUiScaleMode(eng::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // Sizes and positions throughout the templates are in units of this resolution. For 1080 by
  // 1920, a window of 1920 by 1080 is scaled by its height, 1080 / 1920 = 0.5625.
  scaler->setReferenceResolution(Look::REFERENCE_RESOLUTION);
  // Follows the width on a phone and the height on a wider window, so every screen's whole
  // layout fits and the board keeps most of the window.
  scaler->setShrinkToFit(true);
  root.AddComponent<eng::CanvasGroup>();
}

// For roots that are not windows. A root already given a canvas by ScreenCanvas must not come here
// as well, or it would get a second set of canvas components.
void SceneCanvas(eng::GameObject& root, int sortingOrder) {
  ScreenCanvas(root, sortingOrder);
  root.AddComponent<NonMainScene::NonMainSceneCanvas>();
}

}  // namespace VelkGames::UI::Kit
