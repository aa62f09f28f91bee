/*
 * Checks how two lists of drawn pieces, each a key with a box, are compared into the rectangles
 * that need redrawing. The tests give Between a before list, an after list and the picture's size,
 * then read the outcome through everything(), empty() and rects(). Covers ties those rectangles
 * back to the boxes, so the tests need not know exactly how boxes are merged.
 */
#include "backends/sdl/DirtyRegions.h"

#include <gtest/gtest.h>

using eng::sdl::DirtyRegions;
using eng::sdl::PictureItem;

namespace {

// The box must lie wholly inside one rectangle, shared edges included; a box covered only by
// several rectangles together gives false.
bool Covers(const DirtyRegions& regions, const SDL_Rect& box) {
  for (const SDL_Rect& r : regions.rects())
    if (r.x <= box.x && r.y <= box.y && r.x + r.w >= box.x + box.w && r.y + r.h >= box.y + box.h) return true;
  return false;
}

}  // namespace

TEST(DirtyRegions, MarksWhereAPieceWasAndWhereItIs) {
  const std::vector<PictureItem> before{{1, {10, 10, 20, 20}}, {2, {100, 100, 10, 10}}, {3, {300, 300, 10, 10}}};
  // Piece 2 moved (a new key, a new box), piece 3 left, piece 4 came.
  const std::vector<PictureItem> after{{1, {10, 10, 20, 20}}, {22, {130, 100, 10, 10}}, {4, {200, 50, 5, 5}}};
  const DirtyRegions regions = DirtyRegions::Between(before, after, 400, 400);
  EXPECT_FALSE(regions.everything());
  for (const SDL_Rect& box : {SDL_Rect{100, 100, 10, 10}, SDL_Rect{130, 100, 10, 10}, SDL_Rect{300, 300, 10, 10},
                              SDL_Rect{200, 50, 5, 5}})
    EXPECT_TRUE(Covers(regions, box)) << box.x << "," << box.y;
  EXPECT_FALSE(Covers(regions, {10, 10, 20, 20})) << "the piece that stayed is left alone";
}

TEST(DirtyRegions, CountsRepeatedPiecesOneByOne) {
  // Two identical labels; one of them goes.
  const std::vector<PictureItem> before{{7, {0, 0, 10, 10}}, {7, {0, 0, 10, 10}}};
  const std::vector<PictureItem> after{{7, {0, 0, 10, 10}}};
  // The remaining label has the same key and box as the one that went, so comparing the lists as
  // plain sets would see no change.
  EXPECT_FALSE(DirtyRegions::Between(before, after, 100, 100).empty());
  EXPECT_TRUE(DirtyRegions::Between(after, after, 100, 100).empty());
}

TEST(DirtyRegions, MergesOverlapsKeepsFewRectanglesAndGivesUpOnMostOfThePicture) {
  struct Case {
    const char* name;
    std::vector<SDL_Rect> boxes;
    bool everything;
    size_t maxRects;
  };
  std::vector<SDL_Rect> scattered;
  // Boxes start 45 apart across and are 8 wide, so no two overlap.
  for (int i = 0; i < 20; ++i) scattered.push_back({i * 45, (i * 37) % 900, 8, 8});
  const Case cases[] = {
      {"boxes mostly overlapping become one", {{0, 0, 50, 50}, {10, 10, 50, 50}}, false, 1},
      {"boxes touching at a corner stay apart", {{0, 0, 50, 50}, {45, 45, 50, 50}}, false, 2},
      {"many small boxes are merged", scattered, false, static_cast<size_t>(DirtyRegions::MAX_RECTS)},
      {"most of the picture", {{0, 0, 900, 700}}, true, 1},
      {"off the picture", {{-50, -50, 20, 20}, {2000, 0, 10, 10}}, false, 0},
  };
  for (const Case& c : cases) {
    std::vector<PictureItem> after;
    for (size_t i = 0; i < c.boxes.size(); ++i) after.push_back({i + 1, c.boxes[i]});
    // With nothing before, each box counts as a piece that came. The 900 x 700 box takes 63% of
    // this picture.
    const DirtyRegions regions = DirtyRegions::Between({}, after, 1000, 1000);
    EXPECT_EQ(regions.everything(), c.everything) << c.name;
    EXPECT_LE(regions.rects().size(), c.maxRects) << c.name;
    for (const SDL_Rect& box : c.boxes) {
      SDL_Rect visible;
      const SDL_Rect whole{0, 0, 1000, 1000};
      // False for a box wholly outside the picture; otherwise only its visible part has to be
      // covered.
      if (SDL_IntersectRect(&box, &whole, &visible)) {
        EXPECT_TRUE(Covers(regions, visible)) << c.name;
      }
    }
  }
}
