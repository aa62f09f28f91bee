/*
 * Paints the live scene under a root object onto a canvas in painter's order, so nearer pieces
 * simply cover farther ones. The board's outline comes first, because it fixes the PictureSpace
 * that turns world positions and lengths into pixels for every later step. Visuals and lines are
 * then gathered into one list, sorted by depth and handed to DrawVisual or DrawLine. Hole names go
 * on after everything else.
 */
#include "apps/tavron-levels/BoardPicture.h"

#include <algorithm>

#include "engine/render/LineRenderer.h"
#include "game/puzzle/blocks/Block.h"
#include "game/puzzle/board/BoardVisual.h"
#include "game/puzzle/screws/Slot.h"

namespace tavron::levels {

namespace {

using VelkGames::Tavron::Board::BoardVisual;
using VelkGames::Tavron::Board::VisualKind;

// Scales the three colour channels and leaves alpha alone: by 0.35, a channel of 0.8 becomes 0.52.
eng::Color Darker(const eng::Color& colour, float by) {
  return {colour.r * (1 - by), colour.g * (1 - by), colour.b * (1 - by), colour.a};
}

const eng::Color BACKGROUND{0.93f, 0.94f, 0.96f, 1};
const eng::Color LABEL{1, 1, 1, 1};
const eng::Color LABEL_SHADOW{0, 0, 0, 0.8f};

// Board units to picture pixels: x to the right, y down.
class PictureSpace {
 public:
  // The margin is added on both sides before the scale is taken, so a 6 by 8 board in a 540 pixel
  // picture spans 6.8 units at about 79.4 pixels each and comes out 699 pixels high. The scale
  // reads low_ and high_, so they must stay declared before it.
  PictureSpace(eng::Vector2 low, eng::Vector2 high, int width)
      : low_(low - eng::Vector2(BoardPicture::MARGIN)),
        high_(high + eng::Vector2(BoardPicture::MARGIN)),
        scale_(static_cast<float>(width) / (high_.x - low_.x)) {}
  int height() const { return std::max(1, static_cast<int>(std::lround((high_.y - low_.y) * scale_))); }
  float scale() const { return scale_; }
  eng::Vector2 operator()(const eng::Vector3& world) const {
    // World y grows upwards and picture y downwards, hence the subtraction from the top edge;
    // depth is dropped.
    return {(world.x - low_.x) * scale_, (high_.y - world.y) * scale_};
  }

 private:
  eng::Vector2 low_, high_;
  float scale_;
};

// Far pieces first (the camera looks along +z); at one depth, the board's own parts first.
struct Drawn {
  // Exactly one of the two pointers is set, and it borrows from the live board, so the board must
  // outlive the list.
  float z;
  int order;
  const BoardVisual* visual;
  const eng::LineRenderer* line;
};

// A chevron on the plate pointing the way it will slide.
void DrawDirection(const BoardVisual& plate, const PictureSpace& space, PictureCanvas& canvas) {
  const auto* block = plate.GetComponent<VelkGames::Tavron::Blocks::Block>();
  if (!block) return;
  const eng::Vector3 direction = block->Direction();
  // y is negated to match the picture's downward axis. The tiny x offset keeps a zero direction
  // from being normalised as a zero vector; such a plate gets a chevron pointing right.
  const eng::Vector2 ahead = glm::normalize(eng::Vector2(direction.x, -direction.y) + eng::Vector2(1e-6f, 0));
  const eng::Vector2 side(-ahead.y, ahead.x);
  const eng::Vector2 centre = space(plate.transform()->position());
  const float size = space.scale() * 0.22f;
  const eng::Vector2 tip = centre + ahead * size;
  // Both arms run back from the tip to points level with the plate's centre, one on each side,
  // which makes a right angle.
  canvas.StrokePolyline({tip - ahead * size + side * size, tip, tip - ahead * size - side * size},
                        space.scale() * 0.07f, {1, 1, 1, 0.55f});
}

void DrawVisual(const BoardVisual& visual, const PictureSpace& space, PictureCanvas& canvas) {
  const eng::Vector2 at = space(visual.transform()->position());
  const float radius = visual.radius * space.scale();
  switch (visual.kind) {
    case VisualKind::Board:
    case VisualKind::Plate:
    case VisualKind::IcePiece:
    case VisualKind::IceBreak: {
      std::vector<eng::Vector2> outline;
      for (const auto& corner : visual.WorldOutline()) outline.push_back(space(corner));
      // Rounding happens after the corners are in pixels, so the radius has to be scaled too.
      outline = PictureCanvas::Rounded(outline, visual.cornerRadius * space.scale());
      canvas.FillPolygon(outline, visual.colour);
      if (visual.kind == VisualKind::Plate || visual.kind == VisualKind::IceBreak) {
        // A darker rim gives a plate its edge; a broken piece of ice shows only its crack.
        outline.push_back(outline.front());
        // The first point was repeated to close the stroke. The width floor matters in small
        // pictures: at 20 pixels a unit the rim would be 0.8 pixels and is raised to 1.5.
        const eng::Color rim = visual.kind == VisualKind::Plate ? Darker(visual.colour, 0.35f) : eng::Color(1, 1, 1, 0.9f);
        canvas.StrokePolyline(outline, std::max(1.5f, space.scale() * 0.04f), rim);
      }
      if (visual.kind == VisualKind::Plate) DrawDirection(visual, space, canvas);
      return;
    }
    case VisualKind::BoardHole:
      canvas.FillCircle(at, radius, visual.colour);
      return;
    case VisualKind::PlateHole:
      // The wider pale disc goes first, so only a thin ring of it shows around the hole.
      canvas.FillCircle(at, radius * 1.15f, {1, 1, 1, 0.25f});
      canvas.FillCircle(at, radius, visual.colour);
      return;
    case VisualKind::UnavailableSign:
      canvas.FillCircle(at, radius, visual.colour);
      return;
    case VisualKind::ScrewHead: {
      // The smaller disc on top leaves the dark one visible as a rim, and two crossing diagonals
      // then mark the slot.
      canvas.FillCircle(at, radius, Darker(visual.colour, 0.45f));
      canvas.FillCircle(at, radius * 0.85f, visual.colour);
      const float slot = radius * 0.55f;
      canvas.StrokePolyline({at - eng::Vector2(slot, slot), at + eng::Vector2(slot, slot)}, radius * 0.22f,
                            Darker(visual.colour, 0.5f));
      canvas.StrokePolyline({at - eng::Vector2(slot, -slot), at + eng::Vector2(slot, -slot)}, radius * 0.22f,
                            Darker(visual.colour, 0.5f));
      return;
    }
  }
}

// The start width and start colour serve for the whole line, which is never thinner than one
// pixel.
void DrawLine(const eng::LineRenderer& line, const PictureSpace& space, PictureCanvas& canvas) {
  std::vector<eng::Vector2> points;
  for (int i = 0; i < line.positionCount(); ++i) points.push_back(space(line.GetWorldPosition(i)));
  if (line.loop() && !points.empty()) points.push_back(points.front());
  canvas.StrokePolyline(points, std::max(1.0f, line.startWidth() * space.scale()), line.startColor());
}

void DrawHoleNames(const eng::GameObject& root, const PictureSpace& space, PictureCanvas& canvas) {
  const float size = std::max(7.0f, space.scale() * 0.22f);
  for (const auto* hole : root.GetComponentsInChildren<VelkGames::Tavron::Screws::Slot>(false)) {
    const std::string& name = hole->gameObject()->name();
    const eng::Vector2 centre = space(hole->transform()->position());
    // Half the text's width is taken off to centre the name, which sits 0.3 units below the hole's
    // centre.
    const eng::Vector2 at = centre + eng::Vector2(-PictureCanvas::TextWidth(name, size) / 2, space.scale() * 0.3f);
    canvas.DrawText(name, at + eng::Vector2(1, 1), size, LABEL_SHADOW);
    canvas.DrawText(name, at, size, LABEL);
  }
}

}  // namespace

std::optional<PictureCanvas> BoardPicture::Draw(const eng::GameObject& root, const BoardPictureOptions& options,
                                                std::string& error) {
  const auto visuals = root.GetComponentsInChildren<BoardVisual>(false);
  const auto board = std::find_if(visuals.begin(), visuals.end(),
                                  [](const BoardVisual* v) { return v->kind == VisualKind::Board; });
  // An outline without corners is refused as well, since its first corner is read just below.
  if (board == visuals.end() || (*board)->WorldOutline().empty()) {
    error = "the board has no board visual to size the picture by";
    return std::nullopt;
  }
  // Both limits start at a real corner, so a board lying away from the origin is still measured
  // correctly.
  eng::Vector2 low((*board)->WorldOutline().front()), high = low;
  for (const auto& corner : (*board)->WorldOutline()) {
    low = glm::min(low, eng::Vector2(corner));
    high = glm::max(high, eng::Vector2(corner));
  }
  const PictureSpace space(low, high, options.width);
  PictureCanvas canvas(options.width, space.height(), BACKGROUND);

  std::vector<Drawn> drawn;
  for (const auto* visual : visuals)
    drawn.push_back({visual->transform()->position().z, static_cast<int>(visual->kind), visual, nullptr});
  // A line needs two points to be drawn. Its first point gives the depth for its whole length, and
  // 100 places it after visuals of a lower kind value at that depth.
  for (const auto* line : root.GetComponentsInChildren<eng::LineRenderer>(false))
    if (line->positionCount() > 1) drawn.push_back({line->GetWorldPosition(0).z, 100, nullptr, line});
  // Larger z is farther away and is drawn earlier. The stable sort keeps pieces equal in depth and
  // order as they were collected.
  std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) {
    return a.z != b.z ? a.z > b.z : a.order < b.order;
  });
  for (const auto& item : drawn) {
    if (item.visual) DrawVisual(*item.visual, space, canvas);
    else DrawLine(*item.line, space, canvas);
  }
  if (options.holeNames) DrawHoleNames(root, space, canvas);
  return canvas;
}

}  // namespace tavron::levels
