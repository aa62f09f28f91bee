#pragma once
// Where the UI painter gets its text pictures: white text on a clear background, which the
// painter tints with the label's colour. The SDL side renders with SDL_ttf and caches.
#include <SDL2/SDL.h>

#include <string>

namespace eng::sdl {

enum class TextAlign { Left, Center, Right };

struct TextRequest {
  std::string text;
  int pixelSize = 16;
  bool bold = false;
  int wrapWidth = 0;  // pixels; 0 breaks lines only at newlines
  TextAlign align = TextAlign::Center;
  bool operator==(const TextRequest&) const = default;
};

struct TextImage {
  SDL_Texture* texture = nullptr;  // null when nothing could be rendered
  int width = 0;
  int height = 0;
};

class TextSource {
 public:
  virtual ~TextSource() = default;
  virtual TextImage Render(const TextRequest& request) = 0;
};

}  // namespace eng::sdl
