/*
 * Turns the program's arguments into a CommandLine or a single error text. Parse goes left to
 * right, checks each numeric value with ParseInt or ParseSize as it meets it, and stops at the
 * first bad option. Conflicts judges the combination only after the whole list is read, so its
 * rules do not depend on the order of the options. The help text in Usage is separate from the
 * parser: a new option has to be added to both.
 */
#include "apps/tavron/CommandLine.h"

#include <charconv>

#include "game/bot/TapSequence.h"

namespace tavron {

namespace {

// Succeeds only when the whole text is one decimal int. from_chars accepts no leading space or
// plus sign and reports empty or out-of-range text, while `stop == end` refuses a tail. For "12a"
// `out` has already become 12 when this returns false, so look at the result before using it.
bool ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, out);
  return error == std::errc() && stop == end;
}

// Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// not a whole int. The outputs are written before the range is checked, so they may hold refused
// numbers after a false result.
bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height) && width > 0 && height > 0 &&
         width <= 16384 && height <= 16384;
}

}  // namespace

// The defaults quoted here, 540x960 and 30 frames, repeat the initial values of the struct's
// fields and have to change with them.
const char* CommandLine::Usage() {
  return "usage: tavron [--content DIR] [--data-dir DIR] [--window-size WxH] [--software]\n"
         "              [--autoplay [--levels N] [--watch-ad] | --script HOLE,HOLE,...] [--open-settings]\n"
         "              [--press-hint] [--headless]\n"
         "              [--screenshot FILE [--after-frames N]] [--demo]\n"
         "  --content DIR       the content folder to play (levels/catalogue.json inside), or a levels\n"
         "                      folder itself; without it: content beside the program, the installed\n"
         "                      data folder (../share/tavron), then the source tree's content\n"
         "  --data-dir DIR      folder for saves and preferences (with --autoplay: a fresh temporary one)\n"
         "  --window-size WxH   window size (default 540x960); --headless-size is the same\n"
         "  --software          draw with SDL's software renderer (also TAVRON_SOFTWARE_RENDERER=1)\n"
         "  --autoplay          play every level by its stored solution (solutions/<id>.txt), tapping\n"
         "                      the holes and the won screen's next button; exit 0 when all were won\n"
         "  --levels N          with --autoplay: stop after N levels (default: the catalogue once)\n"
         "  --watch-ad          with --autoplay: after the last level's win, click the won screen's\n"
         "                      watch-an-ad offer instead of its next button (the test ad shows)\n"
         "  --script TAPS       tap these holes (comma separated) on the first level, then hand over\n"
         "  --open-settings     click the settings button once the first level shows (after the\n"
         "                      script's taps, when there are any)\n"
         "  --press-hint        click the Hint button once the script's taps are made (a hint is\n"
         "                      given while the level is being played: the first tap starts it)\n"
         "  --headless          no window: the game runs on a fixed clock (needs --autoplay or --script)\n"
         "  --screenshot FILE   write a PNG of the window after N frames, then quit\n"
         "  --after-frames N    frames before the screenshot (default 30), counted from the end of the\n"
         "                      autoplay or the script when there is one\n"
         "  --demo              show the sample board instead of the game\n"
         "Warnings and errors go to stderr and to Tavron.log in the data folder. Exit status 4 when\n"
         "the data folder could not be written, so the run's progress was not kept.\n";
}

// `line` starts with the defaults, so an option that is absent keeps its own, and a repeated
// option with one value keeps the last. Values are separate arguments here: "--levels=3" matches
// no branch and is reported as unknown. --help does not end the loop, so a bad option after it
// still gives an error.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine line;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Fetches the argument after the option and moves i past it, so the loop does not read it as
    // an option; call it once per option. The pointer leads into `args`. `arg` was bound before i
    // moved and still names the option in later error texts.
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--software") {
      line.software = true;
    } else if (arg == "--demo") {
      line.demo = true;
    } else if (arg == "--headless") {
      line.headless = true;
    } else if (arg == "--watch-ad") {
      line.watchAd = true;
    } else if (arg == "--open-settings") {
      line.openSettings = true;
    } else if (arg == "--press-hint") {
      line.pressHint = true;
    } else if (arg == "--autoplay") {
      line.autoplay = true;
    } else if (arg == "--screenshot") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      // An argument can be present yet empty, which value() lets through.
      if (v->empty()) {
        error = "--screenshot needs a file name";
        return std::nullopt;
      }
      line.screenshot = *v;
    } else if (arg == "--after-frames") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      // Parsed straight into the field; a refused number goes no further, because the whole `line`
      // is dropped.
      if (!ParseInt(*v, line.afterFrames) || line.afterFrames < 0) {
        error = "--after-frames needs a whole number of 0 or more, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (arg == "--levels") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      // Read into a local first, since `levels` is an optional whose unset state means the option
      // was not given. Conflicts relies on that.
      int levels = 0;
      if (!ParseInt(*v, levels) || levels < 1) {
        error = "--levels needs a whole number of 1 or more, not '" + *v + "'";
        return std::nullopt;
      }
      line.levels = levels;
    } else if (arg == "--script") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      auto taps = VelkGames::Tavron::Bot::ParseTapSequence(*v);
      // Covers a parse error, whose text is appended, and input that yields no taps. The second
      // must not pass: an empty `script` is how Conflicts and drivesTheGame know that no script
      // was given.
      if (!taps.ok() || taps.taps.empty()) {
        error = "--script needs hole names separated by commas" + (taps.ok() ? std::string() : ": " + taps.error);
        return std::nullopt;
      }
      line.script = std::move(taps.taps);
    } else if (arg == "--window-size" || arg == "--headless-size") {
      // Both spellings fill the same fields, and the error uses `arg` to name the one that was
      // typed.
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (!ParseSize(*v, line.width, line.height)) {
        error = arg + " needs WIDTHxHEIGHT in pixels (1 to 16384 each), not '" + *v + "'";
        return std::nullopt;
      }
    } else if (arg == "--data-dir") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      line.dataDir = *v;
    } else if (arg == "--content") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      // Stored as typed; whether the folder exists and holds levels is tested in
      // ContentFolder::Resolve.
      line.contentDir = *v;
    } else {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  // An empty text means no conflict, so a successful parse also clears whatever `error` held
  // before the call.
  error = line.Conflicts();
  if (!error.empty()) return std::nullopt;
  return line;
}

// Returns the first broken rule, so the order of the lines picks the message. "--headless
// --screenshot a.png" breaks both the window rule and the last one, and the user is told about the
// window.
std::string CommandLine::Conflicts() const {
  if (autoplay && !script.empty()) return "--autoplay and --script cannot be used together";
  if (autoplay && openSettings) return "--open-settings cannot be used with --autoplay";
  if (autoplay && pressHint) return "--press-hint cannot be used with --autoplay";
  if (levels && !autoplay) return "--levels only counts levels played by --autoplay";
  if (watchAd && !autoplay) return "--watch-ad needs --autoplay to win a level first";
  // drivesTheGame also counts --open-settings and --press-hint, so the demo is refused with those
  // too.
  if (demo && drivesTheGame()) return "the demo has no levels to play; leave out --autoplay and --script";
  if (headless && screenshot) return "--screenshot needs a window; it cannot be used with --headless";
  if (headless && !drivesTheGame()) return "--headless needs --autoplay or --script: nobody could play it";
  return "";
}

}  // namespace tavron
