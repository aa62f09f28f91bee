/*
 * Plates are first reduced to one entry per colour, then every pair of those is compared once for
 * each way of seeing, and the closest pair is kept with its plate names. Smallest takes the
 * minimum of these results.
 */
#include "apps/tavron-levels/PlateColourSpread.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/graphics/ColourDifference.h"

namespace tavron::levels {

namespace {

struct Distinct {
  eng::Color colour;
  std::string plate;  // the first plate of this colour
};

// Colours equal to the file's 8-bit precision count as one.
bool SameColour(const eng::Color& a, const eng::Color& b) {
  // Alpha is left out: plates differing only in opacity count as one colour.
  auto byte = [](float v) { return std::lround(v * 255); };
  return byte(a.r) == byte(b.r) && byte(a.g) == byte(b.g) && byte(a.b) == byte(b.b);
}

}  // namespace

PlateColourSpread PlateColourSpread::Of(const VelkGames::Tavron::Levels::LevelFile& level) {
  std::vector<Distinct> distinct;
  for (const auto& plate : level.plates)
    if (std::none_of(distinct.begin(), distinct.end(), [&](const Distinct& d) { return SameColour(d.colour, plate.colour); }))
      distinct.push_back({plate.colour, plate.name});
  PlateColourSpread spread;
  spread.colours = static_cast<int>(distinct.size());
  for (eng::Vision vision : eng::ColourVision::ALL) {
    std::vector<eng::Lab> seen;
    // `seen` keeps the order of `distinct`, so one index finds both a simulated colour and its
    // plate's name.
    for (const Distinct& d : distinct) seen.push_back(eng::ColourDifference::ToLab(eng::ColourVision::Simulate(d.colour, vision)));
    ClosestColours& closest = spread.closest[static_cast<size_t>(vision)];
    for (size_t i = 0; i < seen.size(); ++i)
      for (size_t j = i + 1; j < seen.size(); ++j) {
        const double difference = eng::ColourDifference::Ciede2000(seen[i], seen[j]);
        // Strictly less, so the earliest pair wins a tie. With fewer than two colours nothing is
        // compared and the difference stays infinite.
        if (difference < closest.difference) closest = {difference, distinct[i].plate, distinct[j].plate};
      }
  }
  return spread;
}

double PlateColourSpread::Smallest() const {
  double smallest = std::numeric_limits<double>::infinity();
  for (const ClosestColours& c : closest) smallest = std::min(smallest, c.difference);
  return smallest;
}

}  // namespace tavron::levels
