#include "engine/platform/ContentLocation.h"

#include <fstream>

#include "tests/engine/platform/PlatformTestSupport.h"

namespace content_location_tests {
namespace {

namespace fs = std::filesystem;
using eng::ContentLocation;

constexpr const char* kMarker = "marker.txt";

void MakeContent(const fs::path& folder) {
  fs::create_directories(folder);
  std::ofstream(folder / kMarker) << "x";
}

bool HasMarker(const fs::path& folder) { return fs::exists(folder / kMarker); }

// A prefix laid out as an install and a source tree with a build inside it, side by side:
//   root/prefix/bin (the program), root/prefix/share/game, root/src/content,
//   root/src/build/apps/game (a built program), root/work/deep (a working directory).
struct Tree {
  fs::path root;
  fs::path installedBin() const { return root / "prefix" / "bin"; }
  fs::path installedData() const { return root / "prefix" / "share" / "game"; }
  fs::path builtBin() const { return root / "src" / "build" / "apps" / "game"; }
  fs::path sourceContent() const { return root / "src" / "content"; }
  fs::path workDeep() const { return root / "work" / "deep"; }
};

ContentLocation::Result FindFrom(const fs::path& executableDir, const fs::path& workingDir) {
  return ContentLocation::Find({.executableDir = executableDir,
                                .workingDir = workingDir,
                                .installedFromExecutable = fs::path("..") / "share" / "game",
                                .isContent = &HasMarker});
}

TEST(ContentLocation, TakesTheFirstPlaceOfTheSearchOrderThatHoldsContent) {
  struct Case {
    const char* name;
    std::vector<std::string> contentAt;  // folders given content, relative to the tree's root
    bool fromInstall;                    // the program runs from the prefix, else from the build
    std::string expected;                // relative to the root; empty: none found
  };
  const Case cases[] = {
      {"beside the program wins over the installed folder", {"prefix/bin/content", "prefix/share/game"}, true,
       "prefix/bin/content"},
      {"the installed data folder", {"prefix/share/game", "work/content"}, true, "prefix/share/game"},
      {"the installed folder wins over a source tree above the working directory", {"prefix/share/game", "work/content"},
       true, "prefix/share/game"},
      {"a source tree above the build", {"src/content", "work/content"}, false, "src/content"},
      {"above the working directory when the program has none", {"work/content"}, true, "work/content"},
      {"nothing anywhere", {}, true, ""},
  };
  for (const Case& c : cases) {
    eng::testing::TempFolder folder;
    const Tree tree{folder.path()};
    fs::create_directories(tree.installedBin());
    fs::create_directories(tree.builtBin());
    fs::create_directories(tree.workDeep());
    for (const std::string& at : c.contentAt) MakeContent(tree.root / at);
    const auto result = FindFrom(c.fromInstall ? tree.installedBin() : tree.builtBin(), tree.workDeep());
    if (c.expected.empty()) {
      EXPECT_FALSE(result.folder) << c.name << ": found " << result.folder->string();
    } else {
      ASSERT_TRUE(result.folder) << c.name;
      EXPECT_EQ(*result.folder, fs::weakly_canonical(tree.root / c.expected)) << c.name;
    }
  }
}

TEST(ContentLocation, PassesOverAFolderThatIsNotContentAndSaysWhereItLooked) {
  eng::testing::TempFolder folder;
  const Tree tree{folder.path()};
  fs::create_directories(tree.installedBin() / "content");  // a folder of that name, but empty
  fs::create_directories(tree.workDeep());
  MakeContent(tree.root / "work" / "content");
  const auto result = FindFrom(tree.installedBin(), tree.workDeep());
  ASSERT_TRUE(result.folder);
  EXPECT_EQ(*result.folder, fs::weakly_canonical(tree.root / "work" / "content"));

  const auto none = FindFrom(tree.installedBin(), tree.installedBin());
  ASSERT_FALSE(none.folder);
  ASSERT_GE(none.tried.size(), 3u);
  EXPECT_EQ(none.tried[0], fs::weakly_canonical(tree.installedBin() / "content"));
  EXPECT_EQ(none.tried[1], fs::weakly_canonical(tree.installedData()));
  EXPECT_EQ(none.tried[2], fs::weakly_canonical(tree.root / "prefix" / "content"));
  for (size_t i = 0; i < none.tried.size(); ++i)
    for (size_t j = i + 1; j < none.tried.size(); ++j)
      EXPECT_NE(none.tried[i], none.tried[j]) << "a place looked at twice (the working directory is the program's)";
}

}  // namespace
}  // namespace content_location_tests
