#pragma once
// Which parts of a picture must be drawn again from one frame to the next. Each frame's
// picture is described as a list of pieces, each with a key that changes whenever the
// piece would draw differently (its pose, shape, colour...) and the pixel box it covers.
// A piece whose key is in one frame and not in the other marks its box dirty: where it was
// and where it now is. The boxes are merged into a few rectangles; when they would cover
// most of the picture, the whole picture is redrawn instead.
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

namespace eng::sdl {

struct PictureItem {
  uint64_t key = 0;
  SDL_Rect box{0, 0, 0, 0};  // pixels; empty boxes draw nothing
};

class DirtyRegions {
 public:
  // At most this many rectangles are kept; more are merged.
  static constexpr int MAX_RECTS = 12;
  // Above this share of the picture, redrawing everything is as cheap and simpler.
  static constexpr float FULL_REDRAW_SHARE = 0.6f;

  // The rectangles to redraw inside a `width` by `height` picture, going from `before` to
  // `after`. Empty when nothing changed.
  static DirtyRegions Between(const std::vector<PictureItem>& before, const std::vector<PictureItem>& after, int width,
                              int height);
  static DirtyRegions Everything(int width, int height);
  DirtyRegions() = default;  // nothing, in a picture of no size

  void Add(const SDL_Rect& box);
  // Adds every rectangle of `other` (for the rectangles of two layers drawn together).
  void Add(const DirtyRegions& other);

  bool empty() const { return rects_.empty(); }
  bool everything() const { return everything_; }
  const std::vector<SDL_Rect>& rects() const { return rects_; }
  // The share of the picture covered, counting overlaps once per rectangle.
  float share() const;

 private:
  DirtyRegions(int width, int height) : width_(width), height_(height) {}
  void Merge();
  void CheckWhole();

  int width_ = 0, height_ = 0;
  bool everything_ = false;
  std::vector<SDL_Rect> rects_;
};

// Whether two pixel boxes share a pixel.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b);

}  // namespace eng::sdl
