#include "engine/platform/Application.h"

#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace eng {
namespace {

using testing::LogRecorder;
using testing::TempFolder;

struct UrlCase {
  const char* url;
  bool opened;
};

void PrintTo(const UrlCase& c, std::ostream* out) { *out << '"' << c.url << '"'; }

class OpenUrlTest : public ::testing::TestWithParam<UrlCase> {
 protected:
  void SetUp() override {
    Application::SetUrlOpener([this](const std::string& url) { opened_.push_back(url); });
  }
  void TearDown() override { Application::SetUrlOpener(nullptr); }
  std::vector<std::string> opened_;
};

TEST_P(OpenUrlTest, OpensOnlyHttpsAddressesWithAHost) {
  const auto& param = GetParam();
  LogRecorder recorder;
  EXPECT_EQ(Application::OpenURL(param.url), param.opened);
  if (param.opened) {
    EXPECT_EQ(opened_, std::vector<std::string>{param.url});
    EXPECT_EQ(recorder.Count(LogType::Error), 0u);
  } else {
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(recorder.Has(LogType::Error, "Refusing to open the address"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenUrlTest,
    ::testing::Values(UrlCase{"https://velk.example/privacy-policy", true}, UrlCase{"HTTPS://Velk.Example/", true},
                      UrlCase{"https://velk.example", true}, UrlCase{"https://velk.example:8443/a?b=c#d", true},
                      UrlCase{"https://[::1]/privacy-policy", true}, UrlCase{"http://velk.example/privacy-policy", false},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false}, UrlCase{"", false},
                      UrlCase{"https:", false}, UrlCase{"https://", false}, UrlCase{"https:///privacy-policy", false},
                      UrlCase{"https:velk.example", false}, UrlCase{"https://velk.example:port/", false},
                      UrlCase{"https://user@/", false}, UrlCase{"https://velk.example/a b", false},
                      UrlCase{"https://velk.example/\n; rm -rf ~", false}, UrlCase{" https://velk.example/", false},
                      // A user part names a host the reader does not see first.
                      UrlCase{"https://good.com@evil.com", false}, UrlCase{"https://good.com:443@evil.com/", false},
                      UrlCase{"https://velk.example:99999999/", false}, UrlCase{"https://velk.example:0/", false},
                      UrlCase{"https://velk.example:65535/", true}, UrlCase{"https://velk.example:65536/", false},
                      UrlCase{"https://velk.example:/", false}, UrlCase{"https://../", false}, UrlCase{"https://./", false},
                      UrlCase{"https://a..example/", false}, UrlCase{"https://-velk.example/", false},
                      UrlCase{"https://velk-.example/", false}, UrlCase{"https://velk_x.example/", false},
                      UrlCase{"https://v\xC3\xA9lk.example/", false}, UrlCase{"https://xn--vlk-bma.example/", true},
                      UrlCase{"https://192.0.2.7/", true}, UrlCase{"https://192.0.2.256/", false},
                      UrlCase{"https://192.0.2/", false}, UrlCase{"https://1234/", false},
                      UrlCase{"https://[2001:db8::1]:8443/", true}, UrlCase{"https://[::ffff:192.0.2.7]/", true},
                      UrlCase{"https://[2001:db8::1::2]/", false}, UrlCase{"https://[velk.example]/", false},
                      UrlCase{"https://[::1]x/", false}, UrlCase{"https://velk.example./", true}));

TEST(ApplicationTest, RefusedAddressIsNamedWithControlCharactersEscaped) {
  LogRecorder recorder;
  Application::SetUrlOpener([](const std::string&) {});
  Application::OpenURL("javascript:x\n\x1b[31m");
  Application::SetUrlOpener(nullptr);
  EXPECT_TRUE(recorder.Has(LogType::Error, "'javascript:x\\x0A\\x1B[31m'"));
}

TEST(ApplicationTest, ValidAddressWithoutAnOpenerIsRefused) {
  LogRecorder recorder;
  EXPECT_FALSE(Application::OpenURL("https://velk.example/privacy-policy"));
  EXPECT_TRUE(recorder.Has(LogType::Error, "no URL opener is installed"));
  EXPECT_TRUE(recorder.Has(LogType::Error, "https://velk.example/privacy-policy"));
}

TEST(ApplicationTest, FactsHaveTheirDefaults) {
  EXPECT_EQ(Application::productName(), "Tavron");
  EXPECT_FALSE(Application::isEditor());
  EXPECT_EQ(Application::targetFrameRate(), -1);
  Application::setTargetFrameRate(30);
  EXPECT_EQ(Application::targetFrameRate(), 30);
}

TEST(ApplicationTest, QuitGoesToTheInstalledHandler) {
  LogRecorder recorder;
  Application::Quit();
  EXPECT_TRUE(recorder.Has(LogType::Warning, "no quit handler"));
  int quits = 0;
  Application::SetQuitHandler([&] { ++quits; });
  Application::Quit();
  Application::SetQuitHandler(nullptr);
  EXPECT_EQ(quits, 1);
}

TEST(ApplicationTest, ExplicitPersistentDataPathIsCreatedOnFirstUse) {
  TempFolder temp;
  const auto wanted = temp.path() / "nested" / "data";
  Application::SetPersistentDataPath(wanted);
  EXPECT_FALSE(std::filesystem::exists(wanted));
  EXPECT_EQ(Application::persistentDataPath(), wanted);
  EXPECT_TRUE(std::filesystem::is_directory(wanted));
  Application::SetPersistentDataPath({});
}

TEST(ApplicationTest, FolderThatCannotBeCreatedIsLoggedNotThrown) {
  TempFolder temp;
  std::ofstream(temp.path() / "blocker") << "a file where a folder should be";
  LogRecorder recorder;
  Application::SetPersistentDataPath(temp.path() / "blocker" / "data");
  EXPECT_EQ(Application::persistentDataPath(), temp.path() / "blocker" / "data");
  EXPECT_TRUE(recorder.Has(LogType::Error, "Cannot create the persistent data folder"));
  Application::SetPersistentDataPath({});
}

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Apply(value);
  }
  ~ScopedEnvironment() { Apply(old_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value)
      ::setenv(name_, value->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  const char* name_;
  std::optional<std::string> old_;
};

struct DataPathCase {
  const char* name;
  std::optional<std::string> dataDir;  // relative to the temporary folder
  std::optional<std::string> xdgDataHome;
  std::string expected;                // relative to the temporary folder
};

void PrintTo(const DataPathCase& c, std::ostream* out) { *out << c.name; }

class PersistentDataPathTest : public ::testing::TestWithParam<DataPathCase> {};

TEST_P(PersistentDataPathTest, FollowsTheEnvironment) {
  const auto& param = GetParam();
  TempFolder temp;
  const auto inTemp = [&](const std::optional<std::string>& sub) -> std::optional<std::string> {
    if (!sub) return std::nullopt;
    return sub->starts_with("/") ? (temp.path() / sub->substr(1)).string() : *sub;
  };
  ScopedEnvironment dataDir("TAVRON_DATA_DIR", inTemp(param.dataDir));
  ScopedEnvironment xdg("XDG_DATA_HOME", inTemp(param.xdgDataHome));
  ScopedEnvironment home("HOME", temp.path().string());
  Application::SetPersistentDataPath({});

  const auto expected = temp.path() / param.expected;
  EXPECT_EQ(Application::persistentDataPath(), expected);
  EXPECT_TRUE(std::filesystem::is_directory(expected));
  Application::SetPersistentDataPath({});
}

// Paths starting with "/" are placed in the temporary folder; others are used as written.
INSTANTIATE_TEST_SUITE_P(
    Sources, PersistentDataPathTest,
    ::testing::Values(DataPathCase{"DataDirVariableWins", "/custom", "/xdg", "custom"},
                      DataPathCase{"XdgDataHome", std::nullopt, "/xdg", "xdg/Tavron"},
                      DataPathCase{"EmptyDataDirIsIgnored", "", "/xdg", "xdg/Tavron"},
                      DataPathCase{"HomeFallback", std::nullopt, std::nullopt, ".local/share/Tavron"},
                      DataPathCase{"RelativeXdgIsIgnored", std::nullopt, "relative/xdg", ".local/share/Tavron"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng
