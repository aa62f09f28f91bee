/*
 * Plays taps on a fresh board, settling it after each one, until the level is decided, a tap fails
 * or the board stays restless.
 */
#include "game/bot/TapSequencePlayer.h"

namespace VelkGames::Tavron::Bot {

PlayReport PlayTaps(HeadlessGame& game, const Levels::LevelFile& level, const std::vector<std::string>& taps,
                    const PlayOptions& options) {
  PlayReport report;
  BoardSession session(game, level);
  for (const auto& hole : taps) {
    if (session.decided()) break;
    if (report.tapsPlayed > 0 && options.pauseAfterSettle > 0) session.RunFor(options.pauseAfterSettle);
    // The pause runs the game on and may itself decide the level, so this is asked again before
    // tapping.
    if (session.decided()) break;
    const auto tapped = session.TapHole(hole);
    if (tapped != BoardSession::TapResult::Done) {
      report.error = "tap " + std::to_string(report.tapsPlayed + 1) + ": hole \"" + hole + "\" " +
                     (tapped == BoardSession::TapResult::UnknownHole ? "is not on the board" : "is off the screen");
      break;
    }
    // Counted before settling, so a failed tap is named by count plus one, a restless board by the
    // count itself.
    ++report.tapsPlayed;
    if (!session.Settle()) {
      report.error = "the board did not come to rest after tap " + std::to_string(report.tapsPlayed);
      break;
    }
  }
  report.outcome = session.outcome();
  report.time = session.PlayTime();
  report.events = session.events();
  report.platesLeft = session.probe().PlatesLeft();
  return report;
}

}  // namespace VelkGames::Tavron::Bot
