#pragma once
// A text label on a canvas, laid out inside its rectangle by the backend's font renderer.
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
 public:
  Text() { setColor(Color::Black()); }

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  // Font asset key; the backend falls back to its own font when it does not know it.
  const std::string& font() const { return font_; }
  void setFont(std::string font) { font_ = std::move(font); }
  // In canvas units; kept at 1 or more.
  int fontSize() const { return fontSize_; }
  void setFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
  // Extra space between characters, in canvas units (negative draws them tighter).
  float characterSpacing() const { return characterSpacing_; }
  void setCharacterSpacing(float spacing) { characterSpacing_ = spacing; }
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor alignment) { alignment_ = alignment; }

 private:
  std::string text_;
  std::string font_;
  int fontSize_ = 36;
  float characterSpacing_ = 0;
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
};

}  // namespace eng
