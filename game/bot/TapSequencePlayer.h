#pragma once
// Plays a tap sequence on a fresh board in the headless game: each tap on its hole's screen
// point, the board left to settle after it, and, at a player's pace, a pause before the next.
// Stops at the first tap after the level is decided.
#include <string>
#include <vector>

#include "game/bot/BoardEventLog.h"
#include "game/bot/BoardSession.h"
#include "game/bot/HeadlessGame.h"
#include "game/puzzle/levelfile/LevelFile.h"

namespace VelkGames::Tavron::Bot {

struct PlayOptions {
  double pauseAfterSettle = 0;  // seconds of game time between the board's rest and the next tap
};

struct PlayReport {
  Outcome outcome = Outcome::Unfinished;
  double time = 0;      // game time from the first tap to the outcome (or to the last rest)
  int tapsPlayed = 0;
  std::vector<BoardEvent> events;
  std::vector<std::string> platesLeft;
  std::string error;  // a tap that could not be made, or a board that never came to rest
};

PlayReport PlayTaps(HeadlessGame& game, const Levels::LevelFile& level, const std::vector<std::string>& taps,
                    const PlayOptions& options = {});

}  // namespace VelkGames::Tavron::Bot
