/*
 * Matches the pieces of two frames by key and gathers the boxes of those left unmatched. Each box
 * goes through Add, which clips it to the picture, merges the list and then checks the share
 * covered, so the list is back within its limits after each insertion. Once the whole picture is
 * marked, its single rectangle stays and further boxes are ignored.
 */
#include "backends/sdl/DirtyRegions.h"

#include <algorithm>
#include <limits>

namespace eng::sdl {

namespace {

// Negative sizes count as zero, and the product is taken in long long so that big boxes do not
// overflow an int.
long long Area(const SDL_Rect& r) { return static_cast<long long>(std::max(r.w, 0)) * std::max(r.h, 0); }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Keys in `from` that `to` lacks, counted with their repeats (two equal pieces are two).
void AddMissing(const std::vector<PictureItem>& from, std::vector<uint64_t> toKeys, DirtyRegions& out) {
  // Sorting lets lower_bound find the first of a run of equal keys, and `used` marks the copies
  // already matched. Going from {7, 7} to {7}, the first 7 takes the only copy and the second has
  // its box added.
  std::sort(toKeys.begin(), toKeys.end());
  std::vector<bool> used(toKeys.size(), false);
  for (const PictureItem& item : from) {
    auto at = std::lower_bound(toKeys.begin(), toKeys.end(), item.key);
    size_t i = static_cast<size_t>(at - toKeys.begin());
    while (i < toKeys.size() && toKeys[i] == item.key && used[i]) ++i;
    if (i < toKeys.size() && toKeys[i] == item.key) {
      used[i] = true;
      continue;
    }
    out.Add(item.box);
  }
}

std::vector<uint64_t> Keys(const std::vector<PictureItem>& items) {
  std::vector<uint64_t> keys;
  keys.reserve(items.size());
  for (const PictureItem& item : items) keys.push_back(item.key);
  return keys;
}

}  // namespace

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
         b.y < a.y + a.h;
}

DirtyRegions DirtyRegions::Between(const std::vector<PictureItem>& before, const std::vector<PictureItem>& after,
                                   int width, int height) {
  DirtyRegions regions(width, height);
  AddMissing(before, Keys(after), regions);
  AddMissing(after, Keys(before), regions);
  return regions;
}

DirtyRegions DirtyRegions::Everything(int width, int height) {
  DirtyRegions regions(width, height);
  regions.everything_ = true;
  regions.rects_ = {SDL_Rect{0, 0, width, height}};
  return regions;
}

void DirtyRegions::Add(const SDL_Rect& box) {
  if (everything_) return;
  SDL_Rect clipped;
  const SDL_Rect whole{0, 0, width_, height_};
  // An empty box, or one wholly outside the picture, has no intersection and adds nothing.
  if (!SDL_IntersectRect(&box, &whole, &clipped)) return;
  rects_.push_back(clipped);
  Merge();
  CheckWhole();
}

void DirtyRegions::Add(const DirtyRegions& other) {
  // "Everything" is taken at this object's own size, not the other's.
  if (other.everything_) {
    *this = Everything(width_, height_);
    return;
  }
  for (const SDL_Rect& r : other.rects_) Add(r);
}

void DirtyRegions::Merge() {
  // Overlapping rectangles become one when their union adds little (drawing a pixel twice
  // costs twice); two that only touch at a corner, like the stretches of a slanting rope,
  // stay apart. Past the limit, the pair whose union wastes the fewest pixels is joined.
  auto worthJoining = [](const SDL_Rect& a, const SDL_Rect& b) {
    if (!Overlap(a, b)) return false;
    SDL_Rect common;
    SDL_IntersectRect(&a, &b, &common);
    const long long covered = Area(a) + Area(b) - Area(common);
    // Joins when the union is at most 1.25 times the pixels really covered. Two 10 by 10 boxes
    // shifted by 5 in x cover 150 with a union of 150, so they join; shifted by 5 in both x and y
    // they cover 175 with a union of 225, and stay apart.
    return Area(Union(a, b)) * 4 <= covered * 5;
  };
  bool merged = true;
  while (merged) {
    merged = false;
    // The scan starts over after a join, because erasing shifts the indices and the grown
    // rectangle may now be worth joining to others. Each join removes one rectangle, so the loop
    // ends.
    for (size_t i = 0; i < rects_.size() && !merged; ++i)
      for (size_t j = i + 1; j < rects_.size() && !merged; ++j)
        if (worthJoining(rects_[i], rects_[j])) {
          rects_[i] = Union(rects_[i], rects_[j]);
          rects_.erase(rects_.begin() + static_cast<long>(j));
          merged = true;
        }
    if (!merged && rects_.size() > static_cast<size_t>(MAX_RECTS)) {
      long long bestWaste = std::numeric_limits<long long>::max();
      size_t bi = 0, bj = 1;
      for (size_t i = 0; i < rects_.size(); ++i)
        for (size_t j = i + 1; j < rects_.size(); ++j) {
          // Negative when the two overlap enough, so such pairs are preferred. Two 10 by 10 boxes
          // side by side with a gap of 5 waste 250 - 200 = 50.
          const long long waste = Area(Union(rects_[i], rects_[j])) - Area(rects_[i]) - Area(rects_[j]);
          if (waste < bestWaste) bestWaste = waste, bi = i, bj = j;
        }
      rects_[bi] = Union(rects_[bi], rects_[bj]);
      rects_.erase(rects_.begin() + static_cast<long>(bj));
      merged = true;
    }
  }
}

void DirtyRegions::CheckWhole() {
  if (share() > FULL_REDRAW_SHARE) *this = Everything(width_, height_);
}

float DirtyRegions::share() const {
  // A picture of no size counts as one pixel, which avoids dividing by zero.
  const long long whole = static_cast<long long>(std::max(width_, 1)) * std::max(height_, 1);
  long long covered = 0;
  for (const SDL_Rect& r : rects_) covered += Area(r);
  // Overlaps left unmerged are counted more than once, so the sum can exceed the picture; hence
  // the cap at 1.
  return std::min(1.0f, static_cast<float>(covered) / static_cast<float>(whole));
}

}  // namespace eng::sdl
