#pragma once
// Opens a web address in the desktop's browser with xdg-open. The address is handed over
// as one argument of a directly started program, never through a shell, so nothing in it
// is interpreted.
#include <string>
#include <vector>

namespace eng::sdl {

class UrlOpener {
 public:
  // The program and its arguments that open `url` (for tests: no process is started).
  static std::vector<std::string> CommandFor(const std::string& url);
  // Starts the opener without waiting for it; false (with the reason logged) when it could
  // not be started.
  static bool Open(const std::string& url);
};

}  // namespace eng::sdl
