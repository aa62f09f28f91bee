/*
 * Checks reading and atomic replacement of files in a real folder that each test gets from its own
 * TempFolder. The plain tests write with WriteFileAtomically, read back with ReadFile and look at
 * the content as well as at what lies under the target's name with .tmp added. The refusal tests
 * search the error text for fragments, so the code under test has to keep that wording. The
 * parameterised suite stops a write after a chosen step with a FailureInjector and checks what a
 * reader would then find at the target.
 */
#include "engine/platform/Files.h"

#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace eng::files {
namespace {

using eng::testing::TempFolder;

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A failed read is recorded but does not end the test, so its error text appears before the
// comparison at the call fails as well.
std::string ReadText(const std::filesystem::path& path) {
  auto read = ReadFile(path);
  EXPECT_TRUE(read.ok) << read.error;
  return Text(read.bytes);
}

TEST(FilesTest, WriteThenReadGivesTheSameBytes) {
  TempFolder temp;
  const auto target = temp.path() / "Save.dat";
  // The zero bytes catch content handled as a C string: cut at the first zero, nothing of these
  // five bytes would be left.
  const Bytes binary{0x00, 0xff, 0x10, 0x00, 0x7f};
  ASSERT_TRUE(WriteFileAtomically(target, binary));
  EXPECT_EQ(ReadFile(target).bytes, binary);

  ASSERT_TRUE(WriteFileAtomically(target, std::string_view("shorter")));
  EXPECT_EQ(ReadText(target), "shorter");
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "Save.dat.tmp"));

  // Empty content must still leave a readable file. ReadText also requires the read to succeed, so
  // a missing target would not pass as empty.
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
  // Only the folder is searched for, so a message that names the full target path passes too, as
  // the folder is the front part of it.
  EXPECT_NE(written.error.find((temp.path() / "absent").string()), std::string::npos) << written.error;
}


// Whatever sits under the temporary name when a write starts, the write goes to the target
// and to nothing else: a planted link's target is never touched.
TEST(FilesTest, TheTemporaryFileIsMadeAnewAndNeverThroughALink) {
  TempFolder temp;
  const auto target = temp.path() / "Save.dat";
  const auto tempName = temp.path() / "Save.dat.tmp";
  const auto victim = temp.path() / "victim.txt";
  struct Planted {
    const char* what;
    void (*plant)(const std::filesystem::path& tempName, const std::filesystem::path& victim);
  };
  const Planted cases[] = {
      {"a stale temporary file", [](const auto& t, const auto&) { std::ofstream(t) << "half a save"; }},
      {"a link to another file", [](const auto& t, const auto& v) { std::filesystem::create_symlink(v, t); }},
      {"a link to nowhere", [](const auto& t, const auto&) { std::filesystem::create_symlink("/nonexistent/x", t); }},
  };
  for (const auto& planted : cases) {
    SCOPED_TRACE(planted.what);
    // Written afresh in each round, so damage from one case cannot show up in the next.
    std::ofstream(victim, std::ios::trunc) << "keep me";
    planted.plant(tempName, victim);
    ASSERT_TRUE(WriteFileAtomically(target, std::string_view("progress"))) << planted.what;
    EXPECT_EQ(ReadText(target), "progress");
    EXPECT_EQ(ReadText(victim), "keep me");
    // A rename moves a link itself, not the file it points to. Had the write gone through the link
    // to the victim, the target would now be that link and would still read as "progress".
    EXPECT_FALSE(std::filesystem::is_symlink(target));
    // symlink_status looks at the name itself. A plain exists(path) follows links and would call a
    // link to nowhere absent.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(tempName)));
  }
}

TEST(FilesTest, AFolderUnderTheTemporaryNameFailsTheWriteAndKeepsTheTarget) {
  TempFolder temp;
  const auto target = temp.path() / "Save.dat";
  ASSERT_TRUE(WriteFileAtomically(target, std::string_view("old")));
  // Unlike the stale file and the links above, a folder is not cleared away: the write must fail
  // and name it before the target is touched.
  std::filesystem::create_directory(temp.path() / "Save.dat.tmp");
  const auto written = WriteFileAtomically(target, std::string_view("new"));
  EXPECT_FALSE(written.ok);
  EXPECT_NE(written.error.find("Save.dat.tmp"), std::string::npos) << written.error;
  EXPECT_EQ(ReadText(target), "old");
}

TEST(FilesTest, ReadingRefusesWhatIsNotARegularFileOrIsTooLarge) {
  TempFolder temp;
  const auto folder = temp.path() / "folder";
  std::filesystem::create_directory(folder);
  const auto pipe = temp.path() / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const auto big = temp.path() / "big";
  std::ofstream(big) << std::string(1000, 'x');
  struct Case {
    std::filesystem::path path;
    std::uint64_t limit;
    const char* expected;
  };
  // The folder and the pipe have no size limit, so size cannot be why they are refused. The
  // 1000-byte file is refused at 999 and read whole at 1000 after the loop, so a size equal to the
  // limit is allowed.
  const Case cases[] = {
      {folder, kNoSizeLimit, "it is a folder"},
      {pipe, kNoSizeLimit, "not a regular file"},  // and does not wait for a writer
      {big, 999, "larger than the limit of 999 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    const auto read = ReadFile(c.path, c.limit);
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.error.find(c.path.string()), std::string::npos) << read.error;
    EXPECT_NE(read.error.find(c.expected), std::string::npos) << read.error;
    EXPECT_EQ(IsTooLargeError(read.error), c.path == big);
  }
  EXPECT_EQ(ReadFile(big, 1000).bytes.size(), 1000u);
}

struct CrashCase {
  WriteStep step;
  bool newContentVisible;
};

// GoogleTest finds this overload by the argument's namespace. Without it a failing case would be
// shown as raw bytes.
void PrintTo(const CrashCase& c, std::ostream* out) { *out << "crash " << WriteStepName(c.step); }

class AtomicWriteCrashTest : public ::testing::TestWithParam<CrashCase> {};

TEST_P(AtomicWriteCrashTest, TargetHoldsTheOldOrTheNewContentWhole) {
  const auto& param = GetParam();
  TempFolder temp;
  const auto target = temp.path() / "Save.dat";
  // 10000 bytes against 8 in the new content, so a mixture of the two would differ from both.
  const std::string oldContent(10000, 'o');
  const std::string newContent = "new save";
  ASSERT_TRUE(WriteFileAtomically(target, std::string_view(oldContent)));

  const FailureInjector crash(param.step);
  const auto result = WriteFileAtomically(target, std::string_view(newContent), &crash);
  // This holds for the step after the rename too, where the new content is already in place. A
  // failed result therefore does not prove that the target is unchanged.
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, std::string("simulated crash ") + WriteStepName(param.step));
  EXPECT_EQ(ReadText(target), param.newContentVisible ? newContent : oldContent);

  // The next run writes over whatever the crash left behind.
  ASSERT_TRUE(WriteFileAtomically(target, std::string_view("after restart")));
  EXPECT_EQ(ReadText(target), "after restart");
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "Save.dat.tmp"));
}

// With no earlier target to fall back on, a crash before the rename must leave the name absent,
// not an empty or partial file.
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

// Only the rename makes the new content visible, so it is the one case with true. A step added to
// WriteStep is not picked up by itself and needs a line here.
INSTANTIATE_TEST_SUITE_P(EachStep, AtomicWriteCrashTest,
                         ::testing::Values(CrashCase{WriteStep::AfterCreateTemp, false},
                                           CrashCase{WriteStep::AfterWriteTemp, false},
                                           CrashCase{WriteStep::AfterFlushTemp, false},
                                           CrashCase{WriteStep::AfterRename, true}));

}  // namespace
}  // namespace eng::files
