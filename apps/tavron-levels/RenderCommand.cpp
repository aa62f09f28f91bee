// render FILE OUT.png: a picture of the board, as the game builds it, after any taps given.
#include <ostream>

#include "apps/tavron-levels/BoardPicture.h"
#include "apps/tavron-levels/CommandSupport.h"
#include "apps/tavron-levels/LevelTool.h"
#include "game/bot/BoardSession.h"

namespace tavron::levels {

// The level is loaded into a headless game, the taps are played on it, and the picture is drawn
// from the board they leave. With no taps to play, that is the opening position.
int RenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto parsed = ToolArguments::Parse(args, {{"taps", "taps-file", "width"}, {"hole-names"}}, error);
  if (!parsed || parsed->positional().size() != 2) {
    err << "render: " << (parsed ? "name one level file and the picture to write" : error) << "\n";
    return EXIT_USAGE;
  }
  // The default comes from BoardPictureOptions, so it follows any change made there.
  const auto width = parsed->Number("width", BoardPictureOptions{}.width, 16, 8192, error);
  if (!width) {
    err << "render: " << error << "\n";
    return EXIT_USAGE;
  }
  const auto level = LoadLevelOrReport(parsed->positional()[0], err);
  if (!level) return EXIT_FAILED;
  const auto taps = ReadTaps(*parsed, *level, false, error);
  if (!taps) {
    err << "render: " << error << "\n";
    return EXIT_USAGE;
  }

  VelkGames::Tavron::Bot::HeadlessGame game;
  VelkGames::Tavron::Bot::BoardSession session(game, *level);
  for (const auto& hole : *taps) {
    // Taps left over once the game is decided are ignored, and the picture shows the board at that
    // point.
    if (session.decided()) break;
    session.TapHole(hole);
    // Each tap is settled before the next, and the last before the drawing.
    session.Settle();
  }
  BoardPictureOptions options;
  options.width = static_cast<int>(*width);
  options.holeNames = parsed->Has("hole-names");
  const auto picture = BoardPicture::Draw(*game.board(), options, error);
  if (!picture) {
    err << "render: " << level->id << ": " << error << "\n";
    return EXIT_FAILED;
  }
  const std::string& path = parsed->positional()[1];
  // A picture that cannot be written exits with EXIT_USAGE, like a bad argument; one that cannot
  // be drawn exits with EXIT_FAILED.
  if (!picture->SavePng(path, error)) {
    err << "render: " << error << "\n";
    return EXIT_USAGE;
  }
  out << path << ": " << picture->width() << "x" << picture->height() << "\n";
  return EXIT_OK;
}

}  // namespace tavron::levels
