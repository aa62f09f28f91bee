#pragma once
// A subtle mark on each plate that says which way it will slide: two small chevrons in a
// shade of the plate's own colour (darker on a light plate, lighter on a dark one), flat on
// its face, pointing along its direction of travel. Angular and in the plate's colour, they
// never pass for a screw head or a hole, which are round, metal or dark.
//
// The chevrons sit where the plate has the most room: the point on the plate farthest from
// its edges and from every hole on the board, preferring points no plate of a higher layer
// covers. They are a child of the plate, so they slide and leave with it. A plate with no
// room of at least MIN_ROOM around any point gets no mark.
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Mesh.h"

namespace VelkGames::Tavron::Board {

class BoardVisual;

class PlateDirectionMark {
 public:
  static constexpr const char* OBJECT_NAME = "DirectionMark";
  static constexpr float MIN_ROOM = 0.14f;  // board units from the spot to an edge or a hole's rim
  // The mark's shape is about 1 long and 1.1 wide at scale 1; it is drawn at most this big.
  static constexpr float MAX_SCALE = 0.5f;
  static constexpr float RAISE = 0.003f;    // in front of the plate's face

  // Marks every plate under `root` that has no mark yet; returns how many were added.
  static int AddAll(eng::GameObject& root);

  // Where on the outline (x-y) the mark goes and how far it may reach: the point farthest
  // from the edges and from the round obstacles, preferring points for which
  // `covered(point, reach)` is false (nothing lies over the mark there). None when no point
  // has MIN_ROOM.
  struct Spot {
    eng::Vector2 at{0};
    float room = 0;
  };
  struct Obstacle {
    eng::Vector2 centre{0};
    float radius = 0;
  };
  template <class Covered>
  static std::optional<Spot> FindSpot(const std::vector<eng::Vector2>& outline, const std::vector<Obstacle>& obstacles,
                                      Covered covered);
  // How far from its centre a mark drawn with `room` reaches.
  static float Reach(float room);

  // The chevrons, flat at z = 0, centred on `at`, pointing along `direction` (unit), as long
  // as `room` allows, in `colour`.
  static eng::Mesh Chevrons(const eng::Vector2& at, const eng::Vector2& direction, float room,
                            const eng::Color& colour);
  // The mark's colour on a plate of `plate`'s colour.
  static eng::Color ShadeFor(const eng::Color& plate);

 private:
  static float Room(const std::vector<eng::Vector2>& outline, const std::vector<Obstacle>& obstacles,
                    const eng::Vector2& point);
  static bool Inside(const std::vector<eng::Vector2>& outline, const eng::Vector2& point);
};

template <class Covered>
std::optional<PlateDirectionMark::Spot> PlateDirectionMark::FindSpot(const std::vector<eng::Vector2>& outline,
                                                                     const std::vector<Obstacle>& obstacles,
                                                                     Covered covered) {
  if (outline.size() < 3) return std::nullopt;
  eng::Vector2 low = outline.front(), high = low;
  for (const eng::Vector2& p : outline) low = glm::min(low, p), high = glm::max(high, p);
  // A quarter-unit grid through the whole and half units where holes and the middles between
  // them lie; finer grids moved the marks by no more than a few pixels and cost four times
  // as much at every level load.
  constexpr float STEP = 0.25f;
  // Room is never more than half the plate's narrower side, so obstacles farther than that
  // from its box cannot limit it.
  const float reachOut = std::min(high.x - low.x, high.y - low.y) / 2;
  std::vector<Obstacle> near;
  for (const Obstacle& o : obstacles)
    if (o.centre.x > low.x - reachOut - o.radius && o.centre.x < high.x + reachOut + o.radius &&
        o.centre.y > low.y - reachOut - o.radius && o.centre.y < high.y + reachOut + o.radius)
      near.push_back(o);
  std::optional<Spot> best, bestCovered;
  for (float y = low.y + STEP; y < high.y; y += STEP)
    for (float x = low.x + STEP; x < high.x; x += STEP) {
      const eng::Vector2 point(x, y);
      if (!Inside(outline, point)) continue;
      const float room = Room(outline, near, point);
      if (room < MIN_ROOM) continue;
      // Whether a plate above hides it matters only for a point that beats a best so far.
      const bool beatsOpen = !best || room > best->room + 1e-4f;
      const bool beatsCovered = !bestCovered || room > bestCovered->room + 1e-4f;
      if (!beatsOpen && !beatsCovered) continue;
      if (!covered(point, Reach(room))) {
        if (beatsOpen) best = Spot{point, room};
      } else if (beatsCovered) {
        bestCovered = Spot{point, room};
      }
    }
  return best ? best : bestCovered;
}

}  // namespace VelkGames::Tavron::Board
