#pragma once
// The game's interface look in one place: a soft background, white rounded panels, one deep
// accent colour for what the player presses, and sizes in canvas units of the 1080x1920
// portrait layout every screen is drawn for (a 540x960 window shows it at half size). The
// bright plate colours belong to the board and are kept out of the interface, except in the
// confetti.
#include <array>

#include "engine/base/Math.h"

namespace VelkGames::UI::Look {

inline constexpr eng::Vector2 REFERENCE_RESOLUTION{1080, 1920};

inline constexpr eng::Color BACKGROUND{0.925f, 0.941f, 0.996f, 1};  // pale lavender
inline constexpr eng::Color PANEL{1, 1, 1, 1};
inline constexpr eng::Color ACCENT{0.263f, 0.220f, 0.792f, 1};       // deep indigo
inline constexpr eng::Color ACCENT_DEEP{0.192f, 0.180f, 0.506f, 1};
inline constexpr eng::Color ACCENT_SOFT{0.878f, 0.906f, 1.0f, 1};
inline constexpr eng::Color INK{0.122f, 0.137f, 0.251f, 1};          // text on white
inline constexpr eng::Color INK_SOFT{0.431f, 0.455f, 0.565f, 1};
inline constexpr eng::Color ON_ACCENT{1, 1, 1, 1};
inline constexpr eng::Color BACKDROP{0.063f, 0.075f, 0.192f, 1};     // behind the won and failed cards
inline constexpr eng::Color SHADOW{0.063f, 0.075f, 0.192f, 0.14f};
inline constexpr eng::Color SUCCESS{0.133f, 0.773f, 0.369f, 1};
inline constexpr eng::Color DANGER{0.937f, 0.267f, 0.267f, 1};
inline constexpr eng::Color WARM{0.961f, 0.620f, 0.043f, 1};
inline constexpr eng::Color GOLD{1.0f, 0.780f, 0.180f, 1};  // the coin, drawn as the "coin" sprite
inline constexpr eng::Color TOAST{0.122f, 0.137f, 0.251f, 0.92f};
inline constexpr eng::Color CLEAR{0, 0, 0, 0};

inline constexpr std::array<eng::Color, 7> CONFETTI{{
    {0.925f, 0.282f, 0.600f, 1},  // pink
    {0.980f, 0.800f, 0.082f, 1},  // yellow
    {0.133f, 0.773f, 0.369f, 1},  // green
    {0.220f, 0.741f, 0.973f, 1},  // sky
    {0.263f, 0.220f, 0.792f, 1},  // indigo
    {0.976f, 0.451f, 0.086f, 1},  // orange
    {1, 1, 1, 1},
}};

// Font keys: the backend draws a key that mentions "bold" in its bold face.
inline constexpr const char* FONT_REGULAR = "regular";
inline constexpr const char* FONT_BOLD = "bold";

// Text sizes.
inline constexpr int TEXT_HERO = 150;
inline constexpr int TEXT_TITLE = 92;
inline constexpr int TEXT_BUTTON = 68;
inline constexpr int TEXT_HUD = 60;
inline constexpr int TEXT_BODY = 46;
inline constexpr int TEXT_CAPTION = 34;

// Draw order of the interface's canvases, low to high.
inline constexpr int ORDER_PLAY = 5;
inline constexpr int ORDER_HUD = 10;
inline constexpr int ORDER_MAIN_MENU = 20;  // covers the level's HUD
inline constexpr int ORDER_RESULT = 40;
inline constexpr int ORDER_COINS = 45;  // the coin counter stays over the won screen the coins fly to
inline constexpr int ORDER_STATIC_MAIN = 50;
inline constexpr int ORDER_TOAST = 60;
// The loading window that covers level loads draws at 100.
inline constexpr int ORDER_GAME_OPEN_LOADING = 110;
inline constexpr int ORDER_LEVELS_UNAVAILABLE = 150;  // nothing can be played: in front of the loading screen
inline constexpr int ORDER_CURSOR = 200;

}  // namespace VelkGames::UI::Look
