#pragma once
// The one headless game every benchmark of this program plays on: the game's host is
// process-wide, so a second game in the same run would be refused.
#include "game/bot/HeadlessGame.h"

inline VelkGames::Tavron::Bot::HeadlessGame& BenchGame() {
  static VelkGames::Tavron::Bot::HeadlessGame game;
  return game;
}
