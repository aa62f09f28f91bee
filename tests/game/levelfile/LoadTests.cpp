// Reading board files from disk: the size cap and files that cannot be read.

#include "tests/game/levelfile/LevelFileTestSupport.h"

#include "game/puzzle/levelfile/LevelFileLimits.h"

#include <gtest/gtest.h>

#include <fstream>

namespace VelkGames::Tavron::Levels::Testing {
namespace {

// Loads boards from real files to check what a caller gets for a sound file, a wrong field, a size
// at and just past the cap, a missing path and a folder. SetUp makes a temporary folder named
// after the running test, Write puts a file there and returns its path, and TearDown deletes the
// folder with its contents. Expected messages are built from those paths.
class LevelFileLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("levelfile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    const auto path = folder_ / name;
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // path is returned. Binary mode keeps the byte count exact.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::filesystem::path folder_;
};

TEST_F(LevelFileLoadTest, ReadsASoundFile) {
  const LevelFileResult result = LoadLevelFile(Write("good.json", SoundBoard().dump(2)));
  ASSERT_TRUE(result.ok()) << ::testing::PrintToString(ErrorTexts(result));
  EXPECT_EQ(result.level->id, "test");
}

TEST_F(LevelFileLoadTest, ErrorsNameTheFileByItsPath) {
  const auto path = Write("bad.json", R"({"id": 5})");
  const LevelFileResult result = LoadLevelFile(path);
  ASSERT_FALSE(result.ok());
  // Only the first error is compared, as this board lacks other fields too.
  EXPECT_EQ(result.errors.front().ToString(), path.string() + ": id: expected a string, found a number");
}

TEST_F(LevelFileLoadTest, AFileOverTheCapIsRefused) {
  // Trailing blanks are valid JSON, so the padding brings the file to exactly MAX_FILE_BYTES and
  // leaves the board sound. The cap itself is still allowed.
  const auto atCap = Write("at-cap.json", SoundBoard().dump() + std::string(MAX_FILE_BYTES - SoundBoard().dump().size(), ' '));
  EXPECT_TRUE(LoadLevelFile(atCap).ok());
  const auto overCap = Write("over-cap.json", std::string(MAX_FILE_BYTES + 1, ' '));
  // Blanks alone are no JSON either, yet the size is the single error, so the content was not
  // judged.
  EXPECT_EQ(ErrorTexts(LoadLevelFile(overCap)),
            std::vector<std::string>{overCap.string() + ": the file holds 1048577 bytes; a level file may hold at most 1048576"});
}

TEST_F(LevelFileLoadTest, MissingFileAndFolderAreRefused) {
  const auto missing = folder_ / "missing.json";
  EXPECT_EQ(ErrorTexts(LoadLevelFile(missing)),
            std::vector<std::string>{missing.string() + ": cannot open: No such file or directory"});
  EXPECT_EQ(ErrorTexts(LoadLevelFile(folder_)), std::vector<std::string>{folder_.string() + ": is not a regular file"});
}

}  // namespace
}  // namespace VelkGames::Tavron::Levels::Testing
