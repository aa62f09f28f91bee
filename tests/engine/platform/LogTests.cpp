/*
 * Checks which message types pass a filter, how text is formatted and handed to listeners, and
 * what reaches a log file on disk. The filter, the enabled flag, the listeners and the file belong
 * to Log as a whole and outlive a single test. LogRecorder therefore sets the filter and adds its
 * listener when it is made, and undoes both when it is destroyed. The test that turns the log off
 * turns it on again itself, and an opened log file is closed by passing an empty path.
 */
#include "engine/platform/Log.h"

#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace eng {
namespace {

using testing::LogRecorder;

// FilterCase::passes is matched to this list by index, so a change of order here needs the same
// change in each row of the filter table.
constexpr std::array kTypes{LogType::Error, LogType::Assert, LogType::Warning, LogType::Log, LogType::Exception};

struct FilterCase {
  LogType filter;
  std::array<bool, 5> passes;  // in the order of kTypes: error, assert, warning, log, exception
};

void PrintTo(const FilterCase& c, std::ostream* out) { *out << "filter " << LogTypeName(c.filter); }

class LogFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(LogFilterTest, LetsThroughExactlyTheTypesTheFilterAllows) {
  const auto& param = GetParam();
  LogRecorder recorder(param.filter);
  for (size_t i = 0; i < kTypes.size(); ++i) {
    Log::Write(kTypes[i], "message");
    EXPECT_EQ(recorder.Count(kTypes[i]), param.passes[i] ? 1u : 0u)
        << "type " << LogTypeName(kTypes[i]) << " under filter " << LogTypeName(param.filter);
    // Passes has to agree with what was really delivered, as callers may ask it before they write.
    EXPECT_EQ(Log::Passes(kTypes[i]), param.passes[i]);
  }
}

// Exceptions pass under every filter. From Error to Log each filter adds one type to those before
// it: Warning lets through error, assert and warning, but not log. The Exception filter lets
// nothing else through.
INSTANTIATE_TEST_SUITE_P(AllFilters, LogFilterTest,
                         ::testing::Values(FilterCase{LogType::Error, {true, false, false, false, true}},
                                           FilterCase{LogType::Assert, {true, true, false, false, true}},
                                           FilterCase{LogType::Warning, {true, true, true, false, true}},
                                           FilterCase{LogType::Log, {true, true, true, true, true}},
                                           FilterCase{LogType::Exception, {false, false, false, false, true}}));

// There is no recorder here because making one would set the filter and hide the default.
TEST(LogTest, DefaultFilterShowsExceptionsOnly) {
  EXPECT_EQ(Log::FilterLogType(), LogType::Exception);
  EXPECT_FALSE(Log::Passes(LogType::Error));
  EXPECT_TRUE(Log::Passes(LogType::Exception));
}

TEST(LogTest, ListenersReceiveTheExactText) {
  LogRecorder recorder;
  Log::Error("Another instance of '{0}' already exists!", "LevelSystem");
  // The numbers are argument positions, so arguments may be used out of order and more than once.
  Log::Warning("{1} before {0}, {1} again", "first", 2);
  Log::Info("Braces in a plain message stay {0} as written");
  Log::Exception(std::string("Reading error: ") + "unexpected end of input");
  Log::Assert("x={0:.2f}", 1.5);

  const std::vector<std::pair<LogType, std::string>> expected{
      {LogType::Error, "Another instance of 'LevelSystem' already exists!"},
      {LogType::Warning, "2 before first, 2 again"},
      {LogType::Log, "Braces in a plain message stay {0} as written"},
      {LogType::Exception, "Reading error: unexpected end of input"},
      {LogType::Assert, "x=1.50"},
  };
  EXPECT_EQ(recorder.entries(), expected);
}

TEST(LogTest, RemovedListenerHearsNothingMore) {
  // Lowers the filter so that errors are delivered at all. Its two entries also prove that the
  // second message was sent while the removed listener stayed at one.
  LogRecorder filterAll;
  int heard = 0;
  const int id = Log::AddListener([&](LogType, const std::string&) { ++heard; });
  Log::Error("one");
  Log::RemoveListener(id);
  Log::Error("two");
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(filterAll.entries().size(), 2u);
}

TEST(LogTest, ListenerMayRemoveAnotherDuringTheSameMessage) {
  LogRecorder filterAll;
  int secondHeard = 0;
  int secondId = 0;
  // Captures secondId by reference because that id is only known after the next line. The test
  // relies on listeners being called in the order they were added.
  const int firstId = Log::AddListener([&](LogType, const std::string&) { Log::RemoveListener(secondId); });
  secondId = Log::AddListener([&](LogType, const std::string&) { ++secondHeard; });
  Log::Error("message");
  Log::RemoveListener(firstId);
  EXPECT_EQ(secondHeard, 0);
}

TEST(LogTest, EmptyListenerIsNotAdded) {
  EXPECT_EQ(Log::AddListener(nullptr), 0);
  LogRecorder recorder;
  Log::Error("still delivered to real listeners");  // would throw bad_function_call if the empty one were kept
  EXPECT_EQ(recorder.entries().size(), 1u);
}

TEST(LogTest, DisabledLogDeliversNothing) {
  LogRecorder recorder;
  // An exception passes every filter, so only the switch can hold it back. The recorder does not
  // restore this flag, so it must be set again below.
  Log::SetEnabled(false);
  Log::Exception("not delivered");
  Log::SetEnabled(true);
  Log::Exception("delivered");
  ASSERT_EQ(recorder.entries().size(), 1u);
  EXPECT_EQ(recorder.entries()[0].second, "delivered");
}

TEST(LogTest, FilterOutsideTheTypesIsRefused) {
  LogRecorder recorder(LogType::Warning);
  // The refused value leaves the filter at Warning, which is what lets the warning about it reach
  // the recorder.
  Log::SetFilterLogType(static_cast<LogType>(9));
  EXPECT_EQ(Log::FilterLogType(), LogType::Warning);
  EXPECT_TRUE(recorder.Has(LogType::Warning, "Log filter 9 is not a log type"));
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// Opens the file anew on each call, so it cannot see text still waiting in the log's own buffer. A
// missing file reads as empty.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LogFileTest, MessagesThatPassTheFilterGoToTheFileWhichStaysSmall) {
  testing::TempFolder temp;
  const auto file = temp.path() / "Tavron.log";
  LogRecorder quiet(LogType::Warning);
  // An empty result means success. The checks below show the other two arguments at work: the file
  // stays within 4096 bytes, and two older files are kept but no third.
  ASSERT_EQ(Log::SetLogFile(file, 4096, 2), "");
  Log::Warning("the save file was damaged");
  Log::Info("not shown under the warning filter");
  const std::string text = FileText(file);  // on disk at once, without closing the file
  EXPECT_NE(text.find("[warning] the save file was damaged"), std::string::npos) << text;
  EXPECT_EQ(text.find("not shown"), std::string::npos) << text;

  // 500 messages of at least 43 characters make more than 21000 bytes, well over the 12288 that
  // three files of 4096 can hold, so the oldest must be dropped.
  for (int i = 0; i < 500; ++i) Log::Error("filler line number {0} to make the log rotate", i);
  Log::SetLogFile({});
  EXPECT_LE(std::filesystem::file_size(file), 4096u);
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "Tavron.1.log"));
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "Tavron.2.log"));
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "Tavron.3.log"));
  EXPECT_NE(FileText(file).find("filler line number 499"), std::string::npos);
  Log::Error("after the file was closed");
  EXPECT_EQ(FileText(file).find("after the file was closed"), std::string::npos);
}

TEST(LogFileTest, AFileThatCannotBeWrittenIsReportedAndTheLogGoesOn) {
  testing::TempFolder temp;
  std::ofstream(temp.path() / "blocker") << "a file where a folder should be";
  LogRecorder recorder(LogType::Warning);
  // No folder can be made below a regular file, so this fails whatever the user's permissions are.
  const std::string error = Log::SetLogFile(temp.path() / "blocker" / "Tavron.log");
  EXPECT_NE(error, "");
  Log::Warning("still logged");
  // The count is exactly one, so the failure is told by the returned text and not by a further
  // warning.
  EXPECT_EQ(recorder.Count(LogType::Warning), 1u);
}

// A pipe under the log's name would hold the start for ever (opening it for writing waits for
// a reader). A reader is kept open so a log that does open it fails the test, not hangs it.
TEST(LogFileTest, APipeUnderTheLogsNameIsRefusedAndNothingGoesIntoIt) {
  testing::TempFolder temp;
  const auto pipe = temp.path() / "Tavron.log";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Without O_NONBLOCK this open would itself wait for a writer.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  LogRecorder quiet(LogType::Warning);
  EXPECT_NE(Log::SetLogFile(pipe), "");
  Log::Warning("not for the pipe");
  char byte = 0;
  // read gives 0 when no writer has the pipe and -1 when one has it open but wrote nothing. Both
  // mean that no byte arrived.
  EXPECT_LE(::read(reader, &byte, 1), 0) << "the log wrote into the pipe";
  Log::SetLogFile({});
  ::close(reader);
}

}  // namespace
}  // namespace eng
