#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/publishing/AnalyticsLog.h"
#include "game/publishing/LocalPublisherSdk.h"
#include "tests/support/TempFolder.h"

namespace {

using VelkGames::Systems::Framework::AnalyticsLog;
using VelkGames::Systems::Framework::LocalPublisherSdk;

std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(AnalyticsLogTest, LevelReportsAreOneJsonLineEachReadableAtOnce) {
  test_support::TempFolder folder;
  auto sdk = LocalPublisherSdk(std::make_unique<AnalyticsLog>(folder.path() / "data" / AnalyticsLog::FILE_NAME));
  sdk.ReportLevelStarted(7);
  sdk.SetNextReportFields({{"reason", "stuck"}});
  sdk.ReportLevelFailed(7);
  sdk.ReportLevelCompleted(8);
  // Read while the log is still open: each line is flushed as it is written.
  const auto lines = Lines(folder.path() / "data" / AnalyticsLog::FILE_NAME);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "level_started");
  EXPECT_EQ(lines[1]["event"], "level_failed");
  EXPECT_EQ(lines[1]["fields"]["reason"], "stuck");
  EXPECT_FALSE(lines[2]["fields"].contains("reason"));  // extra fields go with one report only
  EXPECT_EQ(lines[2]["event"], "level_completed");
  EXPECT_EQ(lines[2]["level"], 8);
  EXPECT_TRUE(lines[0]["time"].is_string());
  EXPECT_TRUE(lines[0]["fields"]["gameTime"].is_number());
}

TEST(AnalyticsLogTest, AFullFileMovesAsideAndANewOneBegins) {
  test_support::TempFolder folder;
  AnalyticsLog log(folder.path() / AnalyticsLog::FILE_NAME, /*maxBytes=*/200);
  for (int i = 0; i < 10; ++i) log.Append("level_started", i);
  const auto current = Lines(log.file());
  const auto older = Lines(log.RotatedFile());
  ASSERT_FALSE(older.empty());
  ASSERT_FALSE(current.empty());
  EXPECT_EQ(current.back()["level"], 9);
  EXPECT_EQ(older.back()["level"].get<int>() + 1, current.front()["level"].get<int>());  // nothing lost at the seam
}

TEST(AnalyticsLogTest, AnUnwritablePlaceDropsEventsWithoutStoppingTheGame) {
  test_support::TempFolder folder;
  std::ofstream(folder.path() / "blocker") << "a file where the folder should be";
  AnalyticsLog log(folder.path() / "blocker" / AnalyticsLog::FILE_NAME);
  log.Append("level_started", 1);
  log.Append("level_started", 2);
  EXPECT_FALSE(std::filesystem::exists(log.file()));
}

// A pipe planted under the log's name would hold the game's start forever (opening it for
// writing waits for a reader): the log writes only into a plain file. The test keeps a reader
// open so that a log which does open the pipe writes into it rather than hanging the test.
TEST(AnalyticsLogTest, APipeInThePlaceOfTheFileIsNotWrittenTo) {
  test_support::TempFolder folder;
  const auto pipe = folder.path() / AnalyticsLog::FILE_NAME;
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  AnalyticsLog log(pipe);
  log.Append("level_started", 1);
  char byte = 0;
  EXPECT_LE(::read(reader, &byte, 1), 0) << "the log wrote into the pipe";
  ::close(reader);
}

}  // namespace
