#pragma once
// The colours of what the level file does not colour.
#include "engine/base/Math.h"

namespace VelkGames::Tavron::Board::BoardPalette {

// Behind the board: a calm deep indigo that the white interface and the bright plates stand
// out from.
inline constexpr eng::Color BACKGROUND{0.14f, 0.16f, 0.27f, 1};
// The board's frame; its surface is a darker shade of it.
inline constexpr eng::Color BOARD{0.36f, 0.4f, 0.55f, 1};
inline constexpr eng::Color BOARD_HOLE{0.07f, 0.08f, 0.12f, 1};
inline constexpr eng::Color PLATE_HOLE{0.1f, 0.1f, 0.12f, 0.9f};
inline constexpr eng::Color UNAVAILABLE_SIGN{0.9f, 0.2f, 0.2f, 1};
inline constexpr eng::Color SCREW{0.8f, 0.82f, 0.86f, 1};
inline constexpr eng::Color ROPE{1, 1, 1, 1};  // the rope flashes red from white
inline constexpr eng::Color ICE{0.75f, 0.9f, 1, 0.85f};
inline constexpr eng::Color ICE_BREAK{0.9f, 0.97f, 1, 0.6f};
// The ring round the lifted screw: a pale lavender band between two deep indigo edges (the
// interface's accent), so one of the two stands out from any plate, the board and any head.
inline constexpr eng::Color LIFT_RING{0.95f, 0.95f, 1, 1};
inline constexpr eng::Color LIFT_RING_EDGE{0.2f, 0.16f, 0.6f, 1};

}  // namespace VelkGames::Tavron::Board::BoardPalette
