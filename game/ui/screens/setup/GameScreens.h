#pragma once
// The game's interface, in two parts:
//
// - BuildGameScreens puts what stays for the whole run under `uiRoot`, in the interface
//   scene: the static main canvas (where pop-ups and hand tutorials go), the level HUD
//   (restart button, level number, level clock), the toast strip, the start-up loading
//   screen and the finger cursor (switched off). Build it in a permanent scene:
//
//     scenes.AddToBuild("Scenes/UI.scene", [](eng::Scene&) {
//       VelkGames::UI::BuildGameScreens(*eng::GameObject::Create("Interface"));
//       ... the loading window, the input canvas ...
//     });
//
// - The state screens (main menu, play, won, failed) are made on demand by the window
//   system from their templates: give it VelkGames::UI::Templates::WindowTemplates()
//   (ScreenTemplates.h) as its windowPrefabs, ahead of any other template of those classes.
#include "engine/core/GameObject.h"

namespace VelkGames::UI {

void BuildGameScreens(eng::GameObject& uiRoot);

}  // namespace VelkGames::UI
