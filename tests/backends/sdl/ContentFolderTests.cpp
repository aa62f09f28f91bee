// The content the program plays: the folder --content names (a content folder or a levels
// folder), else the one found by the search.
#include "apps/tavron/ContentFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempFolder.h"

namespace content_folder_tests {
namespace {

namespace fs = std::filesystem;
using tavron::ContentFolder;

void Touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "{}";
}

TEST(ContentFolder, ANamedFolderMayBeTheContentOrItsLevelsAndMustHoldACatalogue) {
  struct Case {
    const char* name;
    const char* catalogueAt;  // relative to the named folder's parent; null: none
    const char* named;        // the --content value, relative to the same
    const char* root;         // expected, relative; null: an error
    const char* levels;
    const char* error;
  };
  const Case cases[] = {
      {"a content folder", "game/levels/catalogue.json", "game", "game", "game/levels", nullptr},
      {"a levels folder, as older scripts name it", "game/levels/catalogue.json", "game/levels", "game",
       "game/levels", nullptr},
      {"a folder with no levels", "game/other/catalogue.json", "game", nullptr, nullptr,
       "holds no levels: neither levels/catalogue.json nor catalogue.json"},
      {"a file", "game/levels/catalogue.json", "game/levels/catalogue.json", nullptr, nullptr, "is not a folder"},
      {"nothing there", nullptr, "missing", nullptr, nullptr, "is not a folder"},
  };
  for (const Case& c : cases) {
    test_support::TempFolder folder;
    const fs::path base = fs::canonical(folder.path());
    if (c.catalogueAt) Touch(base / c.catalogueAt);
    std::string error;
    // The search would find the content beside the program: the named folder still wins.
    Touch(base / "bin" / "content" / "levels" / "catalogue.json");
    const auto paths = ContentFolder::Resolve(base / c.named, base / "bin", base, error);
    if (!c.root) {
      EXPECT_FALSE(paths) << c.name;
      EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
      continue;
    }
    ASSERT_TRUE(paths) << c.name << ": " << error;
    EXPECT_EQ(paths->root, base / c.root) << c.name;
    EXPECT_EQ(paths->levels, base / c.levels) << c.name;
  }
}

TEST(ContentFolder, WithoutANamedFolderTheSearchFindsTheContentOrSaysWhereItLooked) {
  test_support::TempFolder folder;
  const fs::path base = fs::canonical(folder.path());
  fs::create_directories(base / "bin");
  std::string error;
  EXPECT_FALSE(ContentFolder::Resolve(std::nullopt, base / "bin", base / "bin", error));
  EXPECT_NE(error.find("no content folder (one holding levels/catalogue.json) was found; looked in:\n  " +
                       (base / "bin" / "content").string()),
            std::string::npos)
      << error;
  EXPECT_NE(error.find("--content DIR"), std::string::npos) << error;

  Touch(base / "share" / "tavron" / "levels" / "catalogue.json");
  const auto paths = ContentFolder::Resolve(std::nullopt, base / "bin", base / "bin", error);
  ASSERT_TRUE(paths) << error;
  EXPECT_EQ(paths->root, base / "share" / "tavron");
  EXPECT_EQ(paths->levels, base / "share" / "tavron" / "levels");
}

}  // namespace
}  // namespace content_folder_tests
