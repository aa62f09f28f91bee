/*
 * Pairs each distinct colour with a pattern once, in the constructor, and answers For from that
 * list. Palette colours are entered first, wherever they stand in the board's order, so the others
 * choose knowing what is taken.
 */
#include "game/puzzle/visuals/PatternChoice.h"

#include <algorithm>
#include <cmath>

#include "game/puzzle/board/PlatePalette.h"

namespace VelkGames::Tavron::Board {

namespace {

// Compares in steps of 1/255, so tiny float differences don't split one colour into two. Alpha is
// ignored.
bool Same(const eng::Color& a, const eng::Color& b) {
  auto byte = [](float v) { return std::lround(v * 255); };
  return byte(a.r) == byte(b.r) && byte(a.g) == byte(b.g) && byte(a.b) == byte(b.b);
}

}  // namespace

PatternChoice::PatternChoice(const std::vector<eng::Color>& colours) {
  std::vector<eng::Color> others;
  for (const eng::Color& colour : colours) {
    auto known = [&](const Entry& e) { return Same(e.colour, colour); };
    if (std::any_of(entries_.begin(), entries_.end(), known) ||
        std::any_of(others.begin(), others.end(), [&](const eng::Color& c) { return Same(c, colour); }))
      continue;
    if (auto entry = PlatePalette::Find(colour)) entries_.push_back({colour, entry->pattern});
    else others.push_back(colour);
  }
  // Indexed by the pattern's value; slot 0 is None, which the search below skips by starting at 1.
  std::vector<int> uses(PLATE_PATTERN_COUNT + 1, 0);
  for (const Entry& e : entries_) ++uses[static_cast<size_t>(e.pattern)];
  for (const eng::Color& colour : others) {
    // The least worn pattern, the first of them in the list: an unworn one while any is left.
    int chosen = 1;
    // Strictly less, so ties keep the earlier pattern: uses of 1, 0, 0 choose pattern 2.
    for (int p = 2; p <= PLATE_PATTERN_COUNT; ++p)
      if (uses[static_cast<size_t>(p)] < uses[static_cast<size_t>(chosen)]) chosen = p;
    ++uses[static_cast<size_t>(chosen)];
    entries_.push_back({colour, static_cast<PlatePattern>(chosen)});
  }
}

PlatePattern PatternChoice::For(const eng::Color& colour) const {
  for (const Entry& e : entries_)
    if (Same(e.colour, colour)) return e.pattern;
  return PlatePattern::None;
}

}  // namespace VelkGames::Tavron::Board
