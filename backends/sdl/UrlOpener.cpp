#include "backends/sdl/UrlOpener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "engine/platform/Log.h"

namespace eng::sdl {

namespace {

// The program's full path from $PATH, found before forking so the child only has to exec.
std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/local/bin:/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    const std::filesystem::path candidate = std::filesystem::path(dir) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

}  // namespace

std::vector<std::string> UrlOpener::CommandFor(const std::string& url) { return {"xdg-open", url}; }

bool UrlOpener::Open(const std::string& url) {
  const std::vector<std::string> command = CommandFor(url);
  const std::string program = FindProgram(command[0]);
  if (program.empty()) {
    Log::Error("Cannot open {0}: {1} was not found on the PATH.", url, command[0]);
    return false;
  }
  std::vector<char*> argv;
  for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  // Fork twice so the opener belongs to init and never lingers as our zombie; the game
  // only waits for the short-lived middle process.
  const pid_t middle = fork();
  if (middle < 0) {
    Log::Error("Cannot open {0}: fork failed ({1}).", url, std::strerror(errno));
    return false;
  }
  if (middle == 0) {
    const pid_t opener = fork();
    if (opener == 0) {
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    _exit(opener < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Log::Error("Cannot open {0}: the opener could not be started.", url);
    return false;
  }
  return true;
}

}  // namespace eng::sdl
