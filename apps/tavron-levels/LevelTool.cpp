#include "apps/tavron-levels/LevelTool.h"

#include <ostream>


namespace tavron::levels {

const char* LevelToolUsage() {
  return R"(usage: tavron-levels COMMAND [ARGS]

Level board files are read with the game's own parser and played with the game's own board
code, headless, through the same input path a finger takes.

commands:
  validate PATH...        check level files; a folder means every .json file in it, and a
                          catalogue.json also has its entries checked. Every problem is
                          printed; exit status 1 when any file is bad.
  play FILE --taps LIST   tap holes by name, in order (LIST is "h3,h7,..."), letting the
                          board settle after each tap, and print the outcome as JSON.
      --taps-file PATH    read the taps from a file instead (a stored solution)
      --pace SECONDS      wait this long after the board settles before the next tap, as a
                          player would (default 0)
      --expect OUTCOME    exit status 1 unless the outcome is OUTCOME (won,
                          failed_out_of_space, failed_out_of_time, unfinished)
      --margin FACTOR     with --expect won on a timed level, also require the level's
                          duration to be at least FACTOR times the time the taps took
  solve PATH...           search for a winning tap sequence of each level (PATH as for
                          validate); print it, its length, the states explored and a
                          difficulty figure. Exit status 1 when a level is not solved.
      --budget MOVES      moves to simulate per level before giving up (default 40000)
      --weight W          how strongly the search trusts its estimate of the work left;
                          1 finds a shortest solution (default 2)
      --playouts N        also let N random players try each level; the share that
                          do not win goes into the difficulty figure (default 0)
      --write-solutions   store each solution in solutions/<id>.txt beside its level
      --json              print one JSON object per level
      --quiet             no progress lines on stderr
  render FILE OUT.png     draw the board as the game starts it, into a PNG picture
      --taps LIST         draw it after these taps instead (also --taps-file)
      --width PIXELS      picture width (default 540); the height follows the board
      --hole-names        write each hole's name beside it

exit status: 0 done, 1 a check failed, 2 bad command line or unreadable file.
)";
}

int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << LevelToolUsage();
    return EXIT_USAGE;
  }
  const std::string& command = args.front();
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h" || command == "help") {
    out << LevelToolUsage();
    return EXIT_OK;
  }
  if (command == "validate") return ValidateCommand(rest, out, err);
  if (command == "play") return PlayCommand(rest, out, err);
  if (command == "solve") return SolveCommand(rest, out, err);
  if (command == "render") return RenderCommand(rest, out, err);
  err << "tavron-levels: unknown command \"" << command << "\"; see tavron-levels --help\n";
  return EXIT_USAGE;
}

}  // namespace tavron::levels
