#include "game/puzzle/board/PlatePalette.h"

#include <cmath>
#include <string>

namespace VelkGames::Tavron::Board {

namespace {

// Each pattern once. The hues keep their names, but each shade was moved (lightness most of
// all) until every pair stood at least 11 CIEDE2000 apart for each of the three
// deficiencies and 18 with normal sight, while staying bright, off the board's slate blue
// and off the screws' steel.
constexpr std::array<PlateColour, PlatePalette::SIZE> COLOURS{{
    {"red", "r", "#E8115E", PlatePattern::Stripes},
    {"orange", "o", "#BE761C", PlatePattern::Dots},
    {"yellow", "y", "#CFA90B", PlatePattern::Checks},
    {"green", "g", "#8EBA77", PlatePattern::Crosses},
    {"cyan", "c", "#2CC9FC", PlatePattern::Rings},
    {"blue", "b", "#6A90FF", PlatePattern::Rows},
    {"violet", "v", "#7452FF", PlatePattern::Triangles},
    {"pink", "p", "#F780A7", PlatePattern::Diamonds},
    {"teal", "t", "#029881", PlatePattern::Columns},
    {"brown", "n", "#825636", PlatePattern::Squares},
    {"lime", "l", "#DAEC32", PlatePattern::Stars},
    {"plum", "m", "#A864A5", PlatePattern::Bowties},
    {"navy", "d", "#543D8B", PlatePattern::Saltires},
    {"sand", "s", "#F7DDB0", PlatePattern::Waves},
}};

int Byte(float channel) { return static_cast<int>(std::lround(channel * 255)); }

}  // namespace

const std::array<PlateColour, PlatePalette::SIZE>& PlatePalette::Colours() { return COLOURS; }

eng::Color PlatePalette::ColourOf(const PlateColour& entry) {
  eng::Color colour;
  eng::Color::FromHex(std::string(entry.hex).c_str(), colour);
  return colour;
}

std::optional<PlateColour> PlatePalette::Find(const eng::Color& colour) {
  for (const PlateColour& entry : COLOURS) {
    const eng::Color own = ColourOf(entry);
    if (Byte(own.r) == Byte(colour.r) && Byte(own.g) == Byte(colour.g) && Byte(own.b) == Byte(colour.b)) return entry;
  }
  return std::nullopt;
}

std::string_view PatternName(PlatePattern pattern) {
  switch (pattern) {
    case PlatePattern::None: return "none";
    case PlatePattern::Stripes: return "stripes";
    case PlatePattern::Rows: return "rows";
    case PlatePattern::Columns: return "columns";
    case PlatePattern::Checks: return "checks";
    case PlatePattern::Dots: return "dots";
    case PlatePattern::Rings: return "rings";
    case PlatePattern::Crosses: return "crosses";
    case PlatePattern::Saltires: return "saltires";
    case PlatePattern::Triangles: return "triangles";
    case PlatePattern::Diamonds: return "diamonds";
    case PlatePattern::Squares: return "squares";
    case PlatePattern::Bowties: return "bowties";
    case PlatePattern::Stars: return "stars";
    case PlatePattern::Waves: return "waves";
  }
  return "none";
}

}  // namespace VelkGames::Tavron::Board
