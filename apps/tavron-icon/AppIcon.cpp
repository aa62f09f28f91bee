/*
 * Paints the icon back to front on a transparent canvas: the board, the empty hole, the plates and
 * last the screws, so that later shapes cover earlier ones. Plates and screws are built from flat
 * layers: a shadow set off to the lower right, a darkened base and a brighter face shifted to the
 * upper left. Positions and sizes are fractions of the icon's side, which keeps the proportions
 * the same at any size, and y grows downwards.
 */
#include "apps/tavron-icon/AppIcon.h"

#include <cmath>
#include <vector>

namespace tavron {

namespace {

using eng::Color;
using eng::Vector2;
using levels::PictureCanvas;

Color Hex(unsigned rgb, float alpha = 1) {
  return Color{((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

// Alpha is left as it is, so a darkened colour stays as opaque as it was.
Color Scaled(const Color& colour, float factor) {
  return Color{colour.r * factor, colour.g * factor, colour.b * factor, colour.a};
}

// A rectangle turned by `angle` radians about its centre, in pixels.
std::vector<Vector2> TurnedRect(Vector2 centre, Vector2 half, float angle) {
  // With y growing downwards, a positive angle turns the rectangle clockwise on the picture. The
  // corners are taken in order round the edge, so the outline does not cross itself.
  const float c = std::cos(angle), s = std::sin(angle);
  std::vector<Vector2> corners;
  for (const Vector2 corner : {Vector2{-half.x, -half.y}, Vector2{half.x, -half.y}, Vector2{half.x, half.y},
                               Vector2{-half.x, half.y}})
    corners.push_back({centre.x + corner.x * c - corner.y * s, centre.y + corner.x * s + corner.y * c});
  return corners;
}

std::vector<Vector2> Offset(std::vector<Vector2> points, Vector2 by) {
  for (Vector2& point : points) point = {point.x + by.x, point.y + by.y};
  return points;
}

// A domed steel head with its slot, lit from the upper left as the board's screws are.
void DrawScrew(PictureCanvas& canvas, Vector2 at, float radius, float slotAngle) {
  const Color steel = Hex(0xCCD1DB);
  canvas.FillCircle({at.x + radius * 0.18f, at.y + radius * 0.22f}, radius, Color{0, 0, 0, 0.35f});
  canvas.FillCircle(at, radius, Scaled(steel, 0.78f));
  canvas.FillCircle({at.x - radius * 0.12f, at.y - radius * 0.12f}, radius * 0.8f, steel);
  canvas.FillCircle({at.x - radius * 0.3f, at.y - radius * 0.3f}, radius * 0.3f, Hex(0xF4F6FA, 0.8f));
  canvas.FillPolygon(TurnedRect(at, {radius * 0.62f, radius * 0.13f}, slotAngle), Hex(0x4D4D57));
}

void DrawPlate(PictureCanvas& canvas, Vector2 centre, Vector2 half, float angle, const Color& colour, float size) {
  const float corner = size * 0.05f;
  const auto outline = PictureCanvas::Rounded(TurnedRect(centre, half, angle), corner);
  canvas.FillPolygon(Offset(outline, {size * 0.025f, size * 0.03f}), Color{0.05f, 0.06f, 0.12f, 0.55f});
  canvas.FillPolygon(outline, Scaled(colour, 0.78f));
  // The face is smaller than the base and moved up and left, which leaves a dark rim that is wider
  // at the lower right. For an unturned plate at size 1000 the rim is 12 pixels on the left, 24 on
  // the right, 10 at the top and 26 at the bottom.
  canvas.FillPolygon(PictureCanvas::Rounded(TurnedRect({centre.x - size * 0.006f, centre.y - size * 0.008f},
                                                       {half.x - size * 0.018f, half.y - size * 0.018f}, angle),
                                            corner * 0.8f),
                     colour);
}

}  // namespace

PictureCanvas DrawAppIcon(int size) {
  const float s = static_cast<float>(size);
  PictureCanvas canvas(size, size, Color{0, 0, 0, 0});
  const float margin = s * 0.04f;
  const std::vector<Vector2> square{{margin, margin}, {s - margin, margin}, {s - margin, s - margin}, {margin, s - margin}};
  canvas.FillPolygon(PictureCanvas::Rounded(square, s * 0.2f), Hex(0x5C668C));
  const float inset = s * 0.1f;
  const std::vector<Vector2> surface{{inset, inset}, {s - inset, inset}, {s - inset, s - inset}, {inset, s - inset}};
  canvas.FillPolygon(PictureCanvas::Rounded(surface, s * 0.14f), Scaled(Hex(0x5C668C), 0.72f));

  // An empty board hole, waiting for a screw.
  const Vector2 hole{s * 0.73f, s * 0.77f};
  canvas.FillCircle(hole, s * 0.075f, Hex(0x121420));
  canvas.StrokeCircle(hole, s * 0.075f, s * 0.012f, Scaled(Hex(0x5C668C), 0.5f));

  const float pi = 3.14159265f;
  DrawPlate(canvas, {s * 0.42f, s * 0.36f}, {s * 0.25f, s * 0.1f}, -pi / 9, Hex(0xF2B233), s);
  DrawPlate(canvas, {s * 0.38f, s * 0.6f}, {s * 0.09f, s * 0.22f}, pi / 12, Hex(0x3FB8A9), s);
  DrawPlate(canvas, {s * 0.6f, s * 0.5f}, {s * 0.2f, s * 0.09f}, pi / 5, Hex(0xE5484D), s);

  // Each screw is placed by hand on its plate, so moving a plate means moving its screw too.
  DrawScrew(canvas, {s * 0.25f, s * 0.42f}, s * 0.065f, pi / 4);
  DrawScrew(canvas, {s * 0.39f, s * 0.74f}, s * 0.065f, -pi / 6);
  DrawScrew(canvas, {s * 0.7f, s * 0.57f}, s * 0.065f, pi / 9);
  return canvas;
}

}  // namespace tavron
