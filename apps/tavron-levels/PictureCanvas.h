#pragma once
// A small software rasterizer for the level pictures: filled polygons, circles, rings, thick
// polylines and text, blended over what is already there, drawn at a few times the picture's
// size and averaged down when saved, so edges come out smooth. Coordinates are the saved
// picture's pixels, x to the right and y down.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace tavron::levels {

class PictureCanvas {
 public:
  static constexpr int SUPERSAMPLING = 3;

  PictureCanvas(int width, int height, const eng::Color& background);

  int width() const { return width_; }
  int height() const { return height_; }

  void FillPolygon(const std::vector<eng::Vector2>& points, const eng::Color& colour);
  void FillCircle(eng::Vector2 centre, float radius, const eng::Color& colour);
  void StrokeCircle(eng::Vector2 centre, float radius, float lineWidth, const eng::Color& colour);
  void StrokePolyline(const std::vector<eng::Vector2>& points, float lineWidth, const eng::Color& colour);
  // Upper-left corner at `at`; `pixelSize` is the height of one of the font's 7-pixel rows.
  void DrawText(const std::string& text, eng::Vector2 at, float pixelSize, const eng::Color& colour);
  static float TextWidth(const std::string& text, float pixelSize);

  // The picture averaged down to its own size, 8 bits per channel, RGBA.
  std::vector<std::uint8_t> Pixels() const;
  bool SavePng(const std::string& path, std::string& error) const;

  // An outline with its corners rounded by `radius` (each corner's arc kept within half of
  // its two edges).
  static std::vector<eng::Vector2> Rounded(const std::vector<eng::Vector2>& outline, float radius);

 private:
  void Blend(int x, int y, const eng::Color& colour);
  // Fills the spans of an even-odd polygon given in supersampled pixels.
  void FillSamples(const std::vector<eng::Vector2>& points, const eng::Color& colour);

  int width_, height_;
  int sampleWidth_, sampleHeight_;
  std::vector<eng::Color> samples_;
};

}  // namespace tavron::levels
