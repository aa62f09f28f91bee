/*
 * Keeps the program's process-wide settings in one static struct and acts on them. The data folder
 * is chosen and created on the first request, then remembered until the product name or the
 * explicit path is set again. Quitting and opening addresses are passed to handlers installed from
 * outside. An address reaches its handler only after IsOpenableUrl has cut out the host part and
 * run it through the port, IPv4, IPv6 and host name checks.
 */
#include "engine/platform/Application.h"

#include "engine/platform/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

#ifndef ENG_PRODUCT_NAME
#error "ENG_PRODUCT_NAME must name the product (set by the build)"
#endif

namespace eng {
namespace {

struct ApplicationState {
  std::string productName = ENG_PRODUCT_NAME;
  bool editor = false;
  // Empty means none was set, and ResolveDataPath then looks at the environment.
  std::filesystem::path explicitDataPath;
  std::optional<std::filesystem::path> resolvedDataPath;
  std::filesystem::path contentPath;
  int targetFrameRate = -1;
  std::function<void(const std::string&)> urlOpener;
  std::function<void()> quitHandler;
};

// The state is built on the first call, so other static initialisers can use it whatever order
// they run in.
ApplicationState& AppState() {
  static ApplicationState state;
  return state;
}

// An unset variable and an empty one both come back as an empty string, so callers need test for
// that alone.
std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// Each byte that is not a letter or digit becomes an underscore: "My Game 2" gives
// MY_GAME_2_DATA_DIR.
std::string DataDirVariableName(const std::string& product) {
  std::string name;
  for (unsigned char c : product) name += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
  return name + "_DATA_DIR";
}

std::filesystem::path HomeFolder() {
  if (auto home = EnvironmentValue("HOME"); !home.empty()) return home;
  // getpwuid_r puts the entry's strings in this buffer, so pw_dir points into it; the return below
  // copies the text into a path before the buffer goes.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return std::filesystem::temp_directory_path();
}

// The first source that gives a value wins. The explicit path and the product's own variable are
// used as they stand, while the shared folders get the product name added: for a product "Demo",
// DEMO_DATA_DIR=/data gives /data, but XDG_DATA_HOME=/data gives /data/Demo.
std::filesystem::path ResolveDataPath(const ApplicationState& state) {
  if (!state.explicitDataPath.empty()) return state.explicitDataPath;
  if (auto dir = EnvironmentValue(DataDirVariableName(state.productName).c_str()); !dir.empty()) return dir;
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
  if (std::filesystem::path xdg = EnvironmentValue("XDG_DATA_HOME"); xdg.is_absolute())
    return xdg / state.productName;
  return HomeFolder() / ".local" / "share" / state.productName;
}

// Addresses come from configuration and may hold anything; keep control characters out of
// the log's lines.
std::string Printable(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    // A newline comes out as \x0A. Bytes from 0x80 up pass unchanged, which keeps UTF-8 text
    // readable.
    if (c < 0x20 || c == 0x7f)
      out += fmt::format("\\x{:02X}", c);
    else
      out += static_cast<char>(c);
  }
  return out;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// Empty text gives true, so callers must rule it out themselves where it matters.
bool AllDigits(std::string_view text) {
  for (unsigned char c : text)
    if (!std::isdigit(c)) return false;
  return true;
}

// The range test shuts out high bytes that some locales count as letters.
bool IsAsciiAlnum(unsigned char c) { return c < 0x80 && std::isalnum(c); }

// A DNS name: dot-separated labels of 1 to 63 letters, digits and inner hyphens, at most 253
// characters, one trailing dot allowed. The last label is not all digits (that would be a
// malformed IPv4 address, not a name).
bool IsHostName(std::string_view host) {
  if (host.ends_with('.')) host.remove_suffix(1);
  if (host.empty() || host.size() > 253) return false;
  std::string_view last;
  while (!host.empty()) {
    const auto dot = host.find('.');
    const std::string_view label = host.substr(0, dot);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (unsigned char c : label)
      if (!IsAsciiAlnum(c) && c != '-') return false;
    last = label;
    if (dot == std::string_view::npos) break;
    host.remove_prefix(dot + 1);
  }
  return !AllDigits(last);
}

// Four dot-separated decimal numbers of 0 to 255, without leading zeros.
bool IsIpv4(std::string_view host) {
  int parts = 0;
  while (true) {
    const auto dot = host.find('.');
    const std::string_view part = host.substr(0, dot);
    if (part.empty() || part.size() > 3 || !AllDigits(part) || (part.size() > 1 && part.front() == '0')) return false;
    // The part is one to three digits by now, so stoi can neither throw nor overflow.
    if (std::stoi(std::string(part)) > 255) return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    host.remove_prefix(dot + 1);
  }
  return parts == 4;
}

// Eight groups of 1 to 4 hex digits, one "::" standing for one or more zero groups, and an
// IPv4 address in place of the last two groups.
bool IsIpv6(std::string_view host) {
  // The longest form is six groups of four digits with their colons and a 15-character IPv4
  // address: 6 * 5 + 15 = 45.
  if (host.empty() || host.size() > 45) return false;
  const auto gap = host.find("::");
  // The second search starts one character on, not two, so that ":::" is refused as well.
  if (gap != std::string_view::npos && host.find("::", gap + 1) != std::string_view::npos) return false;
  int groups = 0;
  // Adds the groups of one side of the gap to the shared count. An empty side is fine, as in
  // "::1", but a side ending in a single colon leaves an empty group and fails.
  auto countGroups = [&groups](std::string_view side, bool mayEndInIpv4) {
    if (side.empty()) return true;
    while (true) {
      const auto colon = side.find(':');
      const std::string_view group = side.substr(0, colon);
      if (colon == std::string_view::npos && mayEndInIpv4 && group.find('.') != std::string_view::npos) {
        if (!IsIpv4(group)) return false;
        groups += 2;
        return true;
      }
      if (group.empty() || group.size() > 4) return false;
      for (unsigned char c : group)
        if (!std::isxdigit(c)) return false;
      ++groups;
      if (colon == std::string_view::npos) return true;
      side.remove_prefix(colon + 1);
    }
  };
  if (gap == std::string_view::npos) return countGroups(host, true) && groups == 8;
  // The gap stands for at least one group, so at most seven may be written out: "a:b::c" counts 2
  // + 1 = 3. An IPv4 ending is allowed only on the right, where the address ends.
  return countGroups(host.substr(0, gap), false) && countGroups(host.substr(gap + 2), true) && groups <= 7;
}

// "host[:port]" with no user part: a host name, an IPv4 address or a bracketed IPv6
// address, and a port of 1 to 65535 when one is given.
bool IsValidAuthority(std::string_view authority) {
  if (authority.find('@') != std::string_view::npos) return false;  // "https://good.com@evil.com"
  std::string_view host = authority;
  std::string_view port;
  bool bracketed = false;
  // An IPv6 address has colons of its own, so the brackets decide where it ends and the port
  // begins. Without them the first colon starts the port, and "a:b:80" fails because "b:80" is not
  // a number.
  if (authority.starts_with('[')) {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return false;
    host = authority.substr(1, close - 1);
    const auto rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (!rest.starts_with(':')) return false;
      port = rest.substr(1);
      if (port.empty()) return false;
    }
    bracketed = true;
  } else if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    if (port.empty()) return false;
  }
  // A colon with nothing after it was refused above, so an empty port here means none was given.
  if (!port.empty()) {
    // Five digits are enough for 65535 and keep stoi within an int.
    if (port.size() > 5 || !AllDigits(port)) return false;
    const int number = std::stoi(std::string(port));
    if (number < 1 || number > 65535) return false;
  }
  if (bracketed) return IsIpv6(host);
  return IsIpv4(host) || IsHostName(host);
}

}  // namespace

const std::string& Application::productName() { return AppState().productName; }
void Application::SetProductName(std::string name) {
  auto& state = AppState();
  state.productName = std::move(name);
  state.resolvedDataPath.reset();  // the default folder is named after the product
}

bool Application::isEditor() { return AppState().editor; }
void Application::SetEditor(bool editor) { AppState().editor = editor; }

std::filesystem::path Application::persistentDataPath() {
  auto& state = AppState();
  if (!state.resolvedDataPath) {
    state.resolvedDataPath = ResolveDataPath(state);
    // With an error code the call reports a failure instead of throwing. The path is remembered
    // and returned even then, so creation is not tried again until a setter clears it.
    std::error_code error;
    std::filesystem::create_directories(*state.resolvedDataPath, error);
    if (error)
      Log::Error("Cannot create the persistent data folder '{0}': {1}", state.resolvedDataPath->string(),
                 error.message());
  }
  return *state.resolvedDataPath;
}

void Application::SetPersistentDataPath(std::filesystem::path path) {
  auto& state = AppState();
  state.explicitDataPath = std::move(path);  // empty: choose from the environment again
  state.resolvedDataPath.reset();
}

const std::filesystem::path& Application::contentPath() { return AppState().contentPath; }
void Application::SetContentPath(std::filesystem::path path) { AppState().contentPath = std::move(path); }

int Application::targetFrameRate() { return AppState().targetFrameRate; }
void Application::setTargetFrameRate(int framesPerSecond) { AppState().targetFrameRate = framesPerSecond; }

bool Application::IsOpenableUrl(std::string_view url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  constexpr std::string_view kPrefix = "https://";
  if (!StartsWithNoCase(url, kPrefix)) return false;
  const auto rest = url.substr(kPrefix.size());
  const auto authority = rest.substr(0, rest.find_first_of("/?#"));
  return IsValidAuthority(authority);
}

// True means the address was handed to the opener, which returns nothing, so it does not tell
// whether anything opened.
bool Application::OpenURL(std::string_view url) {
  auto& state = AppState();
  if (!IsOpenableUrl(url)) {
    Log::Error("Refusing to open the address '{0}': only https addresses with a valid host (and no user part) are opened.", Printable(url));
    return false;
  }
  if (!state.urlOpener) {
    Log::Error("Cannot open the address '{0}': no URL opener is installed.", Printable(url));
    return false;
  }
  state.urlOpener(std::string(url));
  return true;
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
  AppState().urlOpener = std::move(opener);
}

// Only calls the handler, so control comes back to the caller if the handler returns; with none
// installed the program carries on.
void Application::Quit() {
  auto& state = AppState();
  if (!state.quitHandler) {
    Log::Warning("Quit was asked for but no quit handler is installed.");
    return;
  }
  state.quitHandler();
}

void Application::SetQuitHandler(std::function<void()> handler) { AppState().quitHandler = std::move(handler); }

}  // namespace eng
