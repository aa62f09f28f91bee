#pragma once
// What a player sees of the running game, read from its systems and scenes: the board on
// screen and whether it takes touches yet, the main camera, the level being played, how many
// games were won and lost, and the won screen's next button once it takes a click.
#include <optional>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/GameEndData.h"

namespace eng {
class Camera;
}
namespace VelkGames::Tavron::Screws {
class Screw;
}

namespace tavron {

class LiveGame {
 public:
  // The root of the board in the level scene, or null.
  static eng::GameObject* Board();
  // A board is there and no loading window covers it or catches touches.
  static bool LevelShown();
  static eng::Camera* MainCamera();
  // The screw the board input holds lifted, or null.
  static VelkGames::Tavron::Screws::Screw* LiftedScrew();

  // Catalogue entries, and the current one's number and id (empty before the first load).
  static int CatalogueSize();
  static int LevelNumber();
  static std::string LevelId();
  // The time limit of the current level in seconds (0 when it has none).
  static double LevelDuration();

  static int GamesWon();
  static int GamesFailed();
  static std::optional<VelkGames::MatchGame::Commons::GameEndType> LastEnd();

  // The middle of the won screen's next button, once it shows and takes a click.
  static std::optional<eng::Vector2> NextButtonPoint();
  // Where a click reaches a settings button on screen, if one is there to take it.
  static std::optional<eng::Vector2> SettingsButtonPoint();
  // Where a click reaches the hint button on screen, if it is there to take it.
  static std::optional<eng::Vector2> HintButtonPoint();
  static std::optional<eng::Vector2> OfferButtonPoint();
  // Where a player clicks to get an interruption out of the way: a test ad's close button
  // once it takes a click, or the rating dialog's "Not now"; none while nothing is up.
  static std::optional<eng::Vector2> DismissPoint();
  // Whether something of the interface lies over the point and would catch a touch there.
  static bool InterfaceCovers(eng::Vector2 screen);

 private:
  // The middle of the button, when it is active, takes clicks and nothing lies over it.
  static std::optional<eng::Vector2> ClickPoint(eng::Button* button);
};

}  // namespace tavron
