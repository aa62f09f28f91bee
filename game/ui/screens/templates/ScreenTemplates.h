#pragma once
// Templates of the game's screens and interface widgets, built in code. Each makes its own
// canvas (drawn over the game in the order UiLook.h gives), laid out for a 1080x1920 portrait
// screen and scaled to the real one, with its content inside a safe-area panel.
//
// The four state screens (main menu, play, won, failed) are made by the window system from
// WindowTemplates() when the game-state machine first opens them. The toast strip, the
// static main canvas, the start-up loading screen and the finger cursor are placed in the
// interface scene (see BuildGameScreens), and so is the level HUD (scoring/HudTemplates.h).
#include <vector>

#include "engine/core/Prefab.h"
#include "game/ui/windows/WindowTemplate.h"

namespace VelkGames::UI::Templates {

// State screens.
eng::Prefab MainMenuWindowTemplate();
eng::Prefab GamePlayWindowTemplate();
eng::Prefab GameWonWindowTemplate();
eng::Prefab GameFailedWindowTemplate();
// Placed in the interface scene.
eng::Prefab ToastMessageWindowTemplate();
eng::Prefab StaticMainCanvasTemplate();

// The start-up loading screen: it removes itself once the game scene has loaded.
eng::Prefab GameOpenLoadingTemplate();
// The on-screen finger cursor; it stays switched off unless a set-up switches it on.
eng::Prefab FingerCursorTemplate();
// The notice shown when the levels could not be read.
eng::Prefab LevelsUnavailableNoticeTemplate();

// The state screens, for the window system's template list.
std::vector<Systems::Windows::WindowTemplate> WindowTemplates();

}  // namespace VelkGames::UI::Templates
