#include "engine/platform/Files.h"

#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

namespace eng::files {
namespace {

using eng::testing::TempFolder;

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string ReadText(const std::filesystem::path& path) {
  auto read = ReadFile(path);
  EXPECT_TRUE(read.ok) << read.error;
  return Text(read.bytes);
}

TEST(FilesTest, WriteThenReadGivesTheSameBytes) {
  TempFolder temp;
  const auto target = temp.path() / "Save.dat";
  const Bytes binary{0x00, 0xff, 0x10, 0x00, 0x7f};
  ASSERT_TRUE(WriteFileAtomically(target, binary));
  EXPECT_EQ(ReadFile(target).bytes, binary);

  ASSERT_TRUE(WriteFileAtomically(target, std::string_view("shorter")));
  EXPECT_EQ(ReadText(target), "shorter");
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "Save.dat.tmp"));

  ASSERT_TRUE(WriteFileAtomically(target, std::string_view()));
  EXPECT_EQ(ReadText(target), "");
}

TEST(FilesTest, ReadingAMissingFileNamesIt) {
  TempFolder temp;
  const auto missing = temp.path() / "nothing.dat";
  const auto read = ReadFile(missing);
  EXPECT_FALSE(read.ok);
  EXPECT_NE(read.error.find(missing.string()), std::string::npos) << read.error;
  EXPECT_NE(read.error.find("No such file"), std::string::npos) << read.error;
}

TEST(FilesTest, WritingIntoAMissingFolderFailsWithItsName) {
  TempFolder temp;
  const auto target = temp.path() / "absent" / "Save.dat";
  const auto written = WriteFileAtomically(target, std::string_view("data"));
  EXPECT_FALSE(written.ok);
  EXPECT_NE(written.error.find((temp.path() / "absent").string()), std::string::npos) << written.error;
}

struct CrashCase {
  WriteStep step;
  bool newContentVisible;
};

void PrintTo(const CrashCase& c, std::ostream* out) { *out << "crash " << WriteStepName(c.step); }

class AtomicWriteCrashTest : public ::testing::TestWithParam<CrashCase> {};

TEST_P(AtomicWriteCrashTest, TargetHoldsTheOldOrTheNewContentWhole) {
  const auto& param = GetParam();
  TempFolder temp;
  const auto target = temp.path() / "Save.dat";
  const std::string oldContent(10000, 'o');
  const std::string newContent = "new save";
  ASSERT_TRUE(WriteFileAtomically(target, std::string_view(oldContent)));

  const FailureInjector crash(param.step);
  const auto result = WriteFileAtomically(target, std::string_view(newContent), &crash);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, std::string("simulated crash ") + WriteStepName(param.step));
  EXPECT_EQ(ReadText(target), param.newContentVisible ? newContent : oldContent);

  // The next run writes over whatever the crash left behind.
  ASSERT_TRUE(WriteFileAtomically(target, std::string_view("after restart")));
  EXPECT_EQ(ReadText(target), "after restart");
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "Save.dat.tmp"));
}

TEST_P(AtomicWriteCrashTest, FirstWriteLeavesNoTargetOrAWholeOne) {
  const auto& param = GetParam();
  TempFolder temp;
  const auto target = temp.path() / "Save.dat";
  const FailureInjector crash(param.step);
  WriteFileAtomically(target, std::string_view("first save"), &crash);
  if (param.newContentVisible)
    EXPECT_EQ(ReadText(target), "first save");
  else
    EXPECT_FALSE(std::filesystem::exists(target));
}

INSTANTIATE_TEST_SUITE_P(EachStep, AtomicWriteCrashTest,
                         ::testing::Values(CrashCase{WriteStep::AfterCreateTemp, false},
                                           CrashCase{WriteStep::AfterWriteTemp, false},
                                           CrashCase{WriteStep::AfterFlushTemp, false},
                                           CrashCase{WriteStep::AfterRename, true}));

}  // namespace
}  // namespace eng::files
