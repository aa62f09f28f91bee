/*
 * Shapes, lines and text are all reduced to polygons here and end in one scanline fill.
 * FillPolygon takes points in picture pixels, scales them up to the sample grid and hands them to
 * FillSamples, which finds the covered spans of each sample row and passes every sample in them to
 * Blend. All drawing shares `samples_`, so the order of calls is the order of layering: later
 * shapes lie over earlier ones. Pixels reads the grid without changing it, so drawing may go on
 * after a save.
 */
#include "apps/tavron-levels/PictureCanvas.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#define STB_EASY_FONT_IMPLEMENTATION
#include <stb/stb_easy_font.h>

namespace tavron::levels {

namespace {

constexpr float PI = 3.14159265358979f;
constexpr int ARC_POINTS = 24;  // per full circle, at the least
constexpr float FONT_ROW_PIXELS = 7;  // the easy font's letters stand 7 of its pixels high

// Points run from angle 0, the rightmost one, evenly round the circle; the last stops one step
// short of the first, since the polygon fill closes the outline itself.
std::vector<eng::Vector2> CirclePoints(eng::Vector2 centre, float radius, int count) {
  std::vector<eng::Vector2> points;
  points.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float angle = 2 * PI * static_cast<float>(i) / static_cast<float>(count);
    points.push_back(centre + radius * eng::Vector2(std::cos(angle), std::sin(angle)));
  }
  return points;
}

// The radius is in samples, not picture pixels. Two points per sample of radius put neighbours
// about three samples, or one picture pixel, apart: a radius of 10 pixels is 30 samples and gets
// 60 points. The clamp gives small circles 24 and stops large ones at 256.
int CirclePointCount(float radius) { return std::clamp(static_cast<int>(radius * 2), ARC_POINTS, 256); }

}  // namespace

// The initializers rely on the members' order in the class: the sample sizes must be set before
// `samples_` is sized from them.
PictureCanvas::PictureCanvas(int width, int height, const eng::Color& background)
    : width_(width),
      height_(height),
      sampleWidth_(width * SUPERSAMPLING),
      sampleHeight_(height * SUPERSAMPLING),
      samples_(static_cast<size_t>(sampleWidth_) * static_cast<size_t>(sampleHeight_), background) {}

// No bounds check here: x and y must lie inside the sample grid, which FillSamples ensures by
// clipping its rows and spans. The stored colour is weighted by alpha while the incoming one is
// not. Half-opaque red over a clear black sample gives red 0.5 and alpha 0.5.
void PictureCanvas::Blend(int x, int y, const eng::Color& colour) {
  eng::Color& under = samples_[static_cast<size_t>(y) * static_cast<size_t>(sampleWidth_) + static_cast<size_t>(x)];
  const float a = colour.a;
  under = {colour.r * a + under.r * (1 - a), colour.g * a + under.g * (1 - a), colour.b * a + under.b * (1 - a),
           a + under.a * (1 - a)};
}

void PictureCanvas::FillSamples(const std::vector<eng::Vector2>& points, const eng::Color& colour) {
  if (points.size() < 3) return;
  float top = points.front().y, bottom = top;
  for (const auto& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // Rows are clipped to the grid, so a shape partly or wholly outside the picture is cut off
  // rather than written out of range.
  const int firstRow = std::max(0, static_cast<int>(std::floor(top)));
  const int lastRow = std::min(sampleHeight_ - 1, static_cast<int>(std::ceil(bottom)));
  std::vector<float> crossings;
  for (int row = firstRow; row <= lastRow; ++row) {
    // A row is tested along the middle of its samples, as the columns are below.
    const float y = static_cast<float>(row) + 0.5f;
    crossings.clear();
    for (size_t i = 0; i < points.size(); ++i) {
      const eng::Vector2 a = points[i], b = points[(i + 1) % points.size()];
      // Taking `<=` on both ends makes a vertex lying exactly on the line count for one side only,
      // so a closed outline gives an even number of crossings. It also skips level edges, whose
      // zero height would divide by zero in the next step.
      if ((a.y <= y) == (b.y <= y)) continue;
      crossings.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // A sample is filled when its centre lies between the two crossings. Crossings at 2.2 and
      // 5.7 give columns 2 to 5, with centres 2.5 to 5.5; a span too narrow to hold a centre gives
      // `from` greater than `to` and fills nothing.
      const int from = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5f)));
      const int to = std::min(sampleWidth_ - 1, static_cast<int>(std::floor(crossings[i + 1] - 0.5f)));
      for (int x = from; x <= to; ++x) Blend(x, row, colour);
    }
  }
}

void PictureCanvas::FillPolygon(const std::vector<eng::Vector2>& points, const eng::Color& colour) {
  std::vector<eng::Vector2> scaled;
  scaled.reserve(points.size());
  for (const auto& p : points) scaled.push_back(p * static_cast<float>(SUPERSAMPLING));
  FillSamples(scaled, colour);
}

// Only the point count is worked out in samples; the points stay in picture pixels because
// FillPolygon does the scaling.
void PictureCanvas::FillCircle(eng::Vector2 centre, float radius, const eng::Color& colour) {
  FillPolygon(CirclePoints(centre, radius, CirclePointCount(radius * SUPERSAMPLING)), colour);
}

void PictureCanvas::StrokeCircle(eng::Vector2 centre, float radius, float lineWidth, const eng::Color& colour) {
  // A ring: the outer circle and the inner one wound the other way, filled even-odd.
  const int count = CirclePointCount(radius * SUPERSAMPLING);
  std::vector<eng::Vector2> ring = CirclePoints(centre, radius + lineWidth / 2, count);
  // A line wider than the circle's diameter would make the inner radius negative; held at zero,
  // the ring becomes a full disc.
  std::vector<eng::Vector2> inner = CirclePoints(centre, std::max(0.0f, radius - lineWidth / 2), count);
  // Repeating the first outer point closes the outer circle before the outline crosses to the
  // inner one, which is walked backwards and closed the same way. The crossing there and the
  // closing edge back join the same two points, so their crossings pair up and leave no seam.
  ring.push_back(ring.front());
  ring.insert(ring.end(), inner.rbegin(), inner.rend());
  ring.push_back(inner.back());
  FillPolygon(ring, colour);
}

void PictureCanvas::StrokePolyline(const std::vector<eng::Vector2>& points, float lineWidth, const eng::Color& colour) {
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const eng::Vector2 a = points[i], b = points[i + 1];
    const eng::Vector2 along = b - a;
    const float length = glm::length(along);
    // A repeated point has no direction, and dividing by its length would give an unusable `side`.
    if (length <= 1e-6f) continue;
    // `side` is the segment's direction turned a quarter and cut to half the line width, so the
    // four corners below form a rectangle centred on the segment.
    const eng::Vector2 side = eng::Vector2(-along.y, along.x) / length * (lineWidth / 2);
    FillPolygon({a + side, b + side, b - side, a - side}, colour);
    FillCircle(b, lineWidth / 2, colour);  // joins without gaps
  }
}

// Width in picture pixels at the same scale DrawText uses, so text can be placed before it is
// drawn. The cast is needed because the font library takes a non-const pointer.
float PictureCanvas::TextWidth(const std::string& text, float pixelSize) {
  return static_cast<float>(stb_easy_font_width(const_cast<char*>(text.c_str()))) * pixelSize / FONT_ROW_PIXELS;
}

void PictureCanvas::DrawText(const std::string& text, eng::Vector2 at, float pixelSize, const eng::Color& colour) {
  // The font writes its quads into this buffer and stops when it is full, so the size grows with
  // the text; the extra 300 bytes keep it non-empty for an empty string.
  std::vector<char> buffer(text.size() * 300 + 300);
  const int quads = stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, buffer.data(),
                                        static_cast<int>(buffer.size()));
  // Each vertex: x, y, z as floats, then 4 colour bytes; four vertices a quad, in font pixels.
  const float scale = pixelSize / FONT_ROW_PIXELS;
  for (int q = 0; q < quads; ++q) {
    std::vector<eng::Vector2> corners;
    for (int v = 0; v < 4; ++v) {
      // 16 bytes a vertex: three floats and four colour bytes. The z and the colour are ignored,
      // as the caller's colour is used for the fill.
      const float* vertex = reinterpret_cast<const float*>(buffer.data() + (q * 4 + v) * 16);
      corners.push_back(at + eng::Vector2(vertex[0], vertex[1]) * scale);
    }
    FillPolygon(corners, colour);
  }
}

// Each output pixel gathers its 3 by 3 block of samples. With three of the nine opaque red and the
// rest clear black, red and alpha both sum to 3: red comes out as 3/3, full strength, and alpha as
// 3/9, stored as 85.
std::vector<std::uint8_t> PictureCanvas::Pixels() const {
  std::vector<std::uint8_t> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  const float share = 1.0f / (SUPERSAMPLING * SUPERSAMPLING);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      eng::Color sum(0, 0, 0, 0);
      for (int sy = 0; sy < SUPERSAMPLING; ++sy)
        for (int sx = 0; sx < SUPERSAMPLING; ++sx) {
          const eng::Color& s = samples_[static_cast<size_t>(y * SUPERSAMPLING + sy) * static_cast<size_t>(sampleWidth_) +
                                         static_cast<size_t>(x * SUPERSAMPLING + sx)];
          sum = {sum.r + s.r, sum.g + s.g, sum.b + s.b, sum.a + s.a};
        }
      std::uint8_t* out = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
      // Samples hold colour already multiplied by its cover (see Blend); a PNG wants it
      // straight, or the edges of a picture on a clear background come out dark.
      const float unmultiply = sum.a > 0 ? 1.0f / sum.a : 0.0f;
      const float channels[4] = {sum.r * unmultiply, sum.g * unmultiply, sum.b * unmultiply, sum.a * share};
      for (int c = 0; c < 4; ++c)
        out[c] = static_cast<std::uint8_t>(std::lround(std::clamp(channels[c], 0.0f, 1.0f) * 255.0f));
    }
  return pixels;
}

// Rows are packed without padding, hence a stride of four bytes times the width. `error` is set
// only on failure.
bool PictureCanvas::SavePng(const std::string& path, std::string& error) const {
  const std::vector<std::uint8_t> pixels = Pixels();
  if (!stbi_write_png(path.c_str(), width_, height_, 4, pixels.data(), width_ * 4)) {
    error = path + ": cannot be written";
    return false;
  }
  return true;
}

std::vector<eng::Vector2> PictureCanvas::Rounded(const std::vector<eng::Vector2>& outline, float radius) {
  // Fewer than three points enclose no area, so such an outline comes back as it was given.
  if (radius <= 0 || outline.size() < 3) return outline;
  std::vector<eng::Vector2> rounded;
  const size_t n = outline.size();
  for (size_t i = 0; i < n; ++i) {
    const eng::Vector2 corner = outline[i];
    const eng::Vector2 toPrevious = outline[(i + n - 1) % n] - corner;
    const eng::Vector2 toNext = outline[(i + 1) % n] - corner;
    const float previousLength = glm::length(toPrevious), nextLength = glm::length(toNext);
    if (previousLength < 1e-6f || nextLength < 1e-6f) continue;
    const eng::Vector2 u = toPrevious / previousLength, v = toNext / nextLength;
    const float angle = std::acos(std::clamp(glm::dot(u, v), -1.0f, 1.0f));
    // Besides saving points, this guards the bisector below: on a straight run u and v cancel out,
    // and their sum has no direction to normalize.
    if (angle > PI - 1e-3f) {  // a straight run: no corner to round
      rounded.push_back(corner);
      continue;
    }
    // The arc touches both edges at `reach` from the corner.
    float reach = radius / std::tan(angle / 2);
    // Holding the reach to half of each edge keeps the arcs at both ends of an edge from
    // overlapping. The arc shrinks with it: a square corner with radius 2 has a reach of 2, but on
    // edges of length 3 both become 1.5.
    reach = std::min({reach, previousLength / 2, nextLength / 2});
    const eng::Vector2 centre = corner + glm::normalize(u + v) * (reach / std::cos(angle / 2));
    const eng::Vector2 from = corner + u * reach, to = corner + v * reach;
    const float start = std::atan2(from.y - centre.y, from.x - centre.x);
    // The difference of two angles can go the long way round; the loops bring it within half a
    // turn. From 170 to -100 degrees is -270, which becomes 90.
    float sweep = std::atan2(to.y - centre.y, to.x - centre.x) - start;
    while (sweep > PI) sweep -= 2 * PI;
    while (sweep < -PI) sweep += 2 * PI;
    const float arcRadius = glm::length(from - centre);
    constexpr int STEPS = 6;
    // Both ends are included, so a corner becomes seven points, the first on the edge from the
    // previous corner and the last on the edge to the next.
    for (int s = 0; s <= STEPS; ++s) {
      const float a = start + sweep * static_cast<float>(s) / STEPS;
      rounded.push_back(centre + arcRadius * eng::Vector2(std::cos(a), std::sin(a)));
    }
  }
  return rounded;
}

}  // namespace tavron::levels
