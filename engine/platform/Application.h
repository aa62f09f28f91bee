#pragma once
// Facts about the running application and the few requests it makes of the platform:
// its product name, where its persistent data and its shipped content live, the frame rate it aims for, opening a
// web address and quitting. The backend installs the URL opener and the quit handler.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Application {
 public:
  // The product name is the build's project name unless a tool or test sets another.
  static const std::string& productName();
  static void SetProductName(std::string name);

  static bool isEditor();
  static void SetEditor(bool editor);

  // Chosen on first use, in this order: an explicit SetPersistentDataPath, the environment
  // variable <PRODUCT>_DATA_DIR (product name in capitals), $XDG_DATA_HOME/<product>, then
  // ~/.local/share/<product>. The folder is created when the path is first asked for; a
  // folder that cannot be created is logged as an error and the path still returned, so
  // the writes that follow report their own failures.
  static std::filesystem::path persistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);

  // The folder of the shipped, read-only content, as the program found it at start
  // (`ContentLocation`); empty until it is set. Loaders of content take their root here.
  static const std::filesystem::path& contentPath();
  static void SetContentPath(std::filesystem::path path);

  // -1 lets the platform choose.
  static int targetFrameRate();
  static void setTargetFrameRate(int framesPerSecond);

  // Only https addresses with a valid host name or address, no user part and a port of 1 to
  // 65535 (if any) are handed to the opener; anything else, or any
  // address while no opener is installed, is refused with a logged error naming it.
  // Returns whether the address was handed on.
  static bool OpenURL(std::string_view url);
  static bool IsOpenableUrl(std::string_view url);
  static void SetUrlOpener(std::function<void(const std::string&)> opener);

  // Asks the backend to end the application after the current frame.
  static void Quit();
  static void SetQuitHandler(std::function<void()> handler);
};

}  // namespace eng
