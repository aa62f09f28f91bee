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
  std::filesystem::path explicitDataPath;
  std::optional<std::filesystem::path> resolvedDataPath;
  int targetFrameRate = -1;
  std::function<void(const std::string&)> urlOpener;
  std::function<void()> quitHandler;
};

ApplicationState& AppState() {
  static ApplicationState state;
  return state;
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string DataDirVariableName(const std::string& product) {
  std::string name;
  for (unsigned char c : product) name += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
  return name + "_DATA_DIR";
}

std::filesystem::path HomeFolder() {
  if (auto home = EnvironmentValue("HOME"); !home.empty()) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return std::filesystem::temp_directory_path();
}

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
    if (c < 0x20 || c == 0x7f)
      out += fmt::format("\\x{:02X}", c);
    else
      out += static_cast<char>(c);
  }
  return out;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool AllDigits(std::string_view text) {
  for (unsigned char c : text)
    if (!std::isdigit(c)) return false;
  return true;
}

// The host of "[userinfo@]host[:port]"; empty when the authority is malformed.
std::string_view HostOf(std::string_view authority) {
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (authority.starts_with('[')) {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return {};
    const auto rest = authority.substr(close + 1);
    if (!rest.empty() && !(rest.starts_with(':') && AllDigits(rest.substr(1)))) return {};
    return authority.substr(1, close - 1);
  }
  const auto colon = authority.find(':');
  if (colon != std::string_view::npos && !AllDigits(authority.substr(colon + 1))) return {};
  return authority.substr(0, colon);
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

int Application::targetFrameRate() { return AppState().targetFrameRate; }
void Application::setTargetFrameRate(int framesPerSecond) { AppState().targetFrameRate = framesPerSecond; }

bool Application::IsOpenableUrl(std::string_view url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  constexpr std::string_view kPrefix = "https://";
  if (!StartsWithNoCase(url, kPrefix)) return false;
  const auto rest = url.substr(kPrefix.size());
  const auto authority = rest.substr(0, rest.find_first_of("/?#"));
  return !HostOf(authority).empty();
}

bool Application::OpenURL(std::string_view url) {
  auto& state = AppState();
  if (!IsOpenableUrl(url)) {
    Log::Error("Refusing to open the address '{0}': only https addresses with a host are opened.", Printable(url));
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
