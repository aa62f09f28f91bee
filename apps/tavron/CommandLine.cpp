#include "apps/tavron/CommandLine.h"

#include <charconv>

namespace tavron {

namespace {

bool ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, out);
  return error == std::errc() && stop == end;
}

bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height) && width > 0 && height > 0 &&
         width <= 16384 && height <= 16384;
}

}  // namespace

const char* CommandLine::Usage() {
  return "usage: tavron [--screenshot FILE [--after-frames N]] [--window-size WxH] [--data-dir DIR]\n"
         "              [--content DIR] [--software]\n"
         "  --screenshot FILE   write a PNG of the window after N frames (default 30), then quit\n"
         "  --after-frames N    frames to run before the screenshot\n"
         "  --window-size WxH   window size (default 540x960); --headless-size is the same\n"
         "  --data-dir DIR      folder for saves and preferences\n"
         "  --content DIR       folder holding the game's content (levels)\n"
         "  --software          draw with SDL's software renderer (also TAVRON_SOFTWARE_RENDERER=1)\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine line;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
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
    } else if (arg == "--screenshot") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--screenshot needs a file name";
        return std::nullopt;
      }
      line.screenshot = *v;
    } else if (arg == "--after-frames") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (!ParseInt(*v, line.afterFrames) || line.afterFrames < 0) {
        error = "--after-frames needs a whole number of 0 or more, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (arg == "--window-size" || arg == "--headless-size") {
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
      line.contentDir = *v;
    } else {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  return line;
}

}  // namespace tavron
