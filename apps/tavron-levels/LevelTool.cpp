/*
 * Picks the command named by the first argument and runs it with the arguments that follow.
 * RunLevelTool does no work on levels itself: it passes on the two streams and returns the
 * handler's result unchanged as the exit status. The usage text and the chain of comparisons are
 * two separate lists of the same commands, and nothing but care keeps them in step. Text that was
 * asked for goes to out, complaints go to err, so a script can read the one without the other.
 */
#include "apps/tavron-levels/LevelTool.h"

#include <ostream>


namespace tavron::levels {

// The text lives as long as the program, so callers may keep the pointer and must not free it. It
// repeats defaults and limits as plain words, such as 1000000 states for solve or a pace of 2 for
// check. Nothing here ties them to the commands' code, so a default changed there has to be
// changed here by hand. The same goes for the labels and their bounds under difficulty, and for
// the exit statuses at the end, which mirror ExitStatus.
const char* LevelToolUsage() {
  // A raw string: line breaks, spaces and quotes are printed as they stand, and a closing bracket
  // directly followed by a double quote would end it early. The text starts right after the
  // opening bracket so that no empty line is printed first, and it ends with a newline of its own.
  // Two of its rules in numbers: a solution of 12 moves that 16 of 64 careless players miss comes
  // to 12 / 6 + 8 x 0.25 = 4, which is Medium, since Easy ends below 4; and with a margin of 1.5,
  // taps that took 40 seconds need a level of at least 60.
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
      --analytics FILE    append the game's analytics lines of the play to FILE (for
                          funnel)
  solve PATH...           search for a winning tap sequence of each level (PATH as for
                          validate) on the board's rule model, then prove it on the real
                          board; print it, its length ("proven shortest" when no shorter
                          one exists), the states explored and a difficulty figure, or
                          "unwinnable" when every state was explored. Exit status 1 when
                          a level is not solved.
      --states N          states of the rule model per level before giving up (default
                          1000000)
      --shortest-share F  the share of them for a shortest solution; the rest go to a
                          quicker search (default 0.25; 1 only shortest, 0 only quick)
      --board             search the real board itself instead of the rule model
      --budget MOVES      with --board: moves to simulate per level before giving up
                          (default 40000)
      --weight W          with --board: how strongly the search trusts its estimate of
                          the work left; 1 finds a shortest solution (default 2)
      --playouts N        also let N random players try each level; the share that
                          do not win goes into the difficulty figure (default 0)
      --write-solutions   store each solution in solutions/<id>.txt beside its level
      --json              print one JSON object per level
      --quiet             no progress lines on stderr
      --sample N          solve only N of the levels, spread evenly over them and
                          moved on by the rotation
      --rotation R        the start of the sample: a whole number, or "today" for
                          the days since 1970 (UTC), so daily runs cover every level
                          within levels / N days
  agree PATH...           make the same moves on the rule model and on the real board and
                          compare them after every move (screws, plates, ice, outcome and
                          the open moves): the stored solution, then random sequences.
                          Exit status 1 at any disagreement, each named by level and move.
      --sequences N       random sequences per level (default 20)
      --moves N           moves per random sequence at most (default 40)
      --seed S            where the random sequences start (default 1)
  difficulty CATALOGUE    each level's difficulty figure, measured on its rule model: its
                          stored solution's moves / 6 + 8 x the share of 64 careless
                          players who do not win, with its label (Easy below 4, Medium
                          below 6.5, Hard below 8.5, Very hard); exit status 1 when a figure
                          the catalogue holds differs or a level cannot be measured
      --write             store the measured figures in the catalogue instead
      --quiet             print only the differences and the summary
  check FILE              everything a shipped level is held to, in one run: its stored
                          solution (solutions/<id>.txt beside it) played with --expect won
                          at a player's pace and with time to spare, agree on it with a few
                          random sequences, and a quick solve. Exit status 1 when any fails,
                          each failure named.
      --pace SECONDS      as for play (default 2)
      --margin FACTOR     as for play (default 1.5)
      --sequences N       random sequences for agree (default 5)
      --seed S            where they start (default 1)
  render FILE OUT.png     draw the board as the game starts it, into a PNG picture
      --taps LIST         draw it after these taps instead (also --taps-file)
      --width PIXELS      picture width (default 540); the height follows the board
      --hole-names        write each hole's name beside it
  generate FOLDER         draw boards to a recipe and keep those the solver wins, each with
                          its solution (solutions/<id>.txt) and a line in generated.jsonl
                          (moves, difficulty, score = moves/6 + 8 x random players' losses)
      --width W --height H   board size in units (default 6x8)
      --plates N --layers L  plates and depth layers (default 4 and 2)
      --ropes N --ice N      ropes between screws, ice sheets (default 0)
      --free N --hidden N    open board holes, holes under plates (default 2 and 0)
      --loose N              screws standing in board holes (default 0)
      --layout NAME          mirror (default), rotate (half turn) or free
      --no-round             grid shapes only: no discs, diamonds or hexagons
      --count N --tries N    boards to keep (default 10), to draw at most (default 200)
      --seed N               the same seed draws the same boards (default 1)
      --states N             rule-model states per search (default 200000); each win
                             is proven on the real board
      --budget MOVES         moves on the real board when the model cannot take the
                             board (default 8000)
      --playouts N           random players per kept board (default 32)
      --min-moves N --max-moves N   keep only solutions of this length
      --similar-limit X      drop boards more alike than X to one kept (default 0.8)
      --prefix NAME          ids are NAME-SEED-TRY (default gen)
      --quiet                no progress lines on stderr
  similar PATH...         the most alike pairs of boards (PATH as for validate), 1 the
                          same board, 0 nothing in common; a mirror image counts as alike
      --top N             how many pairs to list (default 5)
      --limit X           exit status 1 when a pair is more alike than X
      --json              print the pairs as JSON
  curve REPORT OUT.png    plot difficulty and solution length against level number from
                          the JSON lines of solve --json (in catalogue order)
      --width PIXELS      picture width (default 1200)
  colours PATH...         how far apart each board's plate colours stay (smallest CIEDE2000
                          difference between two plates of different colour) with normal
                          sight and simulated protanopia, deuteranopia and tritanopia, as a
                          Markdown table with the smallest of each column
      --limit X           exit status 1 when a board's smallest difference is under X
  vision IN.png OUT.png --as NAME   the picture as seen with protanopia, deuteranopia or
                          tritanopia (the same simulation)
  funnel FILE...          the level funnel of the game's analytics lines (analytics.jsonl
                          and analytics.jsonl.1 in its data folder; play --analytics writes
                          them too): per level and board, attempts started, won, lost and
                          unfinished, the share won, the median seconds of an ended and of a
                          won attempt, and why levels were lost. Damaged lines are skipped and
                          named by file and line (exit status 1).
      --json              print one JSON object per level

exit status: 0 done, 1 a check failed, 2 bad command line or unreadable file.
)";
}

// The return value is meant as the process's exit status. Nothing is caught here, so an exception
// thrown in a command passes on to the caller.
int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Has to come first: front() and begin() + 1 below are undefined on an empty vector. A call
  // without a command is a mistake, so the usage goes to err with status 2, while the same text
  // asked for by --help goes to out with status 0.
  if (args.empty()) {
    err << LevelToolUsage();
    return EXIT_USAGE;
  }
  const std::string& command = args.front();
  // Handlers see only their own arguments: "play a.json --taps h3" leaves {"a.json", "--taps",
  // "h3"}. A command given alone gets an empty list, and judging that is left to the handler.
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  // Help is recognised only as the first word. In "play --help" the first word is play, so
  // PlayCommand receives "--help" as an argument.
  if (command == "--help" || command == "-h" || command == "help") {
    out << LevelToolUsage();
    return EXIT_OK;
  }
  // Names must match exactly, capitals included, so "Validate" falls through to the unknown
  // command message. Each match returns at once, so at most one command runs, and as the names all
  // differ, the order of these lines does not matter. A new command needs its declaration in
  // LevelTool.h, a line here and its entry in the usage text; without the line here it is reported
  // as unknown even if the usage lists it.
  if (command == "validate") return ValidateCommand(rest, out, err);
  if (command == "play") return PlayCommand(rest, out, err);
  if (command == "solve") return SolveCommand(rest, out, err);
  if (command == "render") return RenderCommand(rest, out, err);
  if (command == "generate") return GenerateCommand(rest, out, err);
  if (command == "similar") return SimilarCommand(rest, out, err);
  if (command == "curve") return CurveCommand(rest, out, err);
  if (command == "agree") return AgreeCommand(rest, out, err);
  if (command == "check") return CheckCommand(rest, out, err);
  if (command == "colours") return ColoursCommand(rest, out, err);
  if (command == "vision") return VisionCommand(rest, out, err);
  if (command == "funnel") return FunnelCommand(rest, out, err);
  if (command == "difficulty") return DifficultyCommand(rest, out, err);
  // Reached only when no name matched. The message quotes the word as typed and points to --help
  // instead of printing the long usage, which would push the mistake out of sight. Nothing has
  // been written to out by then.
  err << "tavron-levels: unknown command \"" << command << "\"; see tavron-levels --help\n";
  // Status 2 and not 1, so a script can tell a mistyped command from a check that ran and failed.
  return EXIT_USAGE;
}

}  // namespace tavron::levels
