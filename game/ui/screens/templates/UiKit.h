#pragma once
// Small building blocks for interface templates written in code: elements placed by anchor,
// pictures, labels, cards with a soft shadow, and pressable pill buttons.
//
//   GameObject& card = Kit::Card(content, "Card", {0, 200}, {880, 620});
//   Kit::Label(Kit::Child(card, "Title"), "Level complete!", Look::TEXT_TITLE, Look::INK, true);
//
// Pictures and labels made here do not catch touches unless asked to, so decoration never
// stands between a finger and the board.
#include <string>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace VelkGames::UI::Kit {

inline constexpr eng::Vector2 CENTER{0.5f, 0.5f};
inline constexpr eng::Vector2 TOP{0.5f, 1};
inline constexpr eng::Vector2 BOTTOM{0.5f, 0};
inline constexpr eng::Vector2 TOP_LEFT{0, 1};
inline constexpr eng::Vector2 TOP_RIGHT{1, 1};

// A new interface element under `parent`.
eng::GameObject& Child(eng::GameObject& parent, std::string name);
// Fills the parent's rectangle, `inset` units in from every edge.
eng::RectTransform& Stretch(eng::GameObject& element, float inset = 0);
// A rectangle of `size` whose pivot sits `position` away from `anchor` (fractions of the parent).
eng::RectTransform& Place(eng::GameObject& element, const eng::Vector2& anchor, const eng::Vector2& position,
                          const eng::Vector2& size, const eng::Vector2& pivot = CENTER);

eng::Image& Paint(eng::GameObject& element, std::string sprite, const eng::Color& color, bool catchesTouches = false);
eng::Text& Label(eng::GameObject& element, std::string text, int fontSize, const eng::Color& color, bool bold = false,
                 eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);

// A child element placed at the centre of `parent` with a picture.
eng::Image& Picture(eng::GameObject& parent, std::string name, std::string sprite, const eng::Color& color,
                    const eng::Vector2& position, const eng::Vector2& size);
// A child element placed at the centre of `parent` with a label filling `size`.
eng::Text& TextAt(eng::GameObject& parent, std::string name, std::string text, int fontSize, const eng::Color& color,
                  const eng::Vector2& position, const eng::Vector2& size, bool bold = false);

// A flat shadow of the same shape a little below where an element of `size` sits at
// `position`; add it before the element so the element draws over it.
eng::Image& Shadow(eng::GameObject& parent, std::string sprite, const eng::Vector2& position, const eng::Vector2& size);

// A white rounded panel with a shadow under it; returns the panel, content goes inside.
eng::GameObject& Card(eng::GameObject& parent, std::string name, const eng::Vector2& position, const eng::Vector2& size,
                      const eng::Color& color = eng::Color::White());

// A pill-shaped button with a label: the returned object carries the Button and shrinks a
// little while pressed; its face is the part that catches the finger.
eng::Button& PillButton(eng::GameObject& parent, std::string name, std::string label, const eng::Vector2& anchor,
                        const eng::Vector2& position, const eng::Vector2& size, const eng::Color& face,
                        const eng::Color& ink);
// A round button showing one glyph. Pill and round buttons click with the interface's button
// sound.
eng::Button& RoundButton(eng::GameObject& parent, std::string name, std::string glyph, const eng::Vector2& anchor,
                         const eng::Vector2& position, float diameter, const eng::Color& face, const eng::Color& ink);

// Gives `element` the interface's button sound on a click (once).
void ClickSound(eng::GameObject& element);

// A small clock face drawn from shapes (no picture files): a ring with two hands.
eng::GameObject& ClockIcon(eng::GameObject& parent, std::string name, const eng::Vector2& position, float diameter,
                           const eng::Color& color);

// Makes `root` a screen of its own: a canvas drawn in `sortingOrder`, scaled so the whole
// reference layout fits the screen (its width on a phone, its height on a wider window), with
// the canvas group windows fade. It draws as an overlay
// until someone puts it in front of the interface camera (the window system does so for the
// windows it creates).
void ScreenCanvas(eng::GameObject& root, int sortingOrder);
// A screen canvas that lives in the interface scene and puts itself in front of the
// interface camera when it wakes, among the windows.
void SceneCanvas(eng::GameObject& root, int sortingOrder);

}  // namespace VelkGames::UI::Kit
