/*
 * Checks how a content catalogue is read from JSON, how its entries are resolved to files inside
 * the content folder, and how they are looked up by key or label. Two kinds of failure are kept
 * apart. A file that cannot be used at all sets the problem string and gives no entries, while a
 * bad entry is listed in the catalogue's own problems and leaves the good ones working. Each test
 * works in a temporary folder, and the table-driven ones parse text directly.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ContentCatalogue.h"
#include "tests/engine/content/ContentFixture.h"

namespace content_catalogue_tests {
namespace {

using eng::ContentCatalogue;
using eng::ContentType;
using eng::MergeMode;

// Turns the found locations into their keys, in order, so that a failed comparison prints names
// instead of pointers.
std::vector<std::string> Keys(const std::vector<const eng::ResourceLocation*>& list) {
  std::vector<std::string> out;
  for (const auto* l : list) out.push_back(l->key);
  return out;
}

TEST(ContentCatalogueTests, EntriesResolveInsideTheContentFolder) {
  test_support::TempFolder folder;
  const auto root = folder.path() / "content";
  content_fixture::WriteContent(root);
  std::string problem;
  const ContentCatalogue catalogue = ContentCatalogue::Read(root, problem);
  // An empty problem string is the sign that the file as a whole was read, even though one of its
  // entries is bad.
  ASSERT_EQ(problem, "");
  const eng::ResourceLocation* checker = catalogue.Find("pictures/checker");
  ASSERT_NE(checker, nullptr);
  EXPECT_EQ(checker->type, ContentType::Texture);
  // The catalogue keeps the resolved path, so the expected one is resolved too. The temporary
  // folder may itself be reached through a link.
  EXPECT_EQ(checker->path, std::filesystem::canonical(root / "pictures/checker.png"));
  EXPECT_EQ(checker->labels, (std::vector<std::string>{"pictures", "ui"}));
  const eng::ResourceLocation* scene = catalogue.Find("scenes/extra");
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(scene->usable());
  // For a scene this field holds the scene's name and not a path to a file.
  EXPECT_EQ(scene->file, "Extra");
  EXPECT_EQ(catalogue.Find("nothing"), nullptr);
  // An entry that cannot be used is still found by its key and carries the reason, so a load can
  // say more than that the key is unknown.
  const eng::ResourceLocation* outside = catalogue.Find("broken/outside");
  ASSERT_NE(outside, nullptr);
  EXPECT_NE(outside->problem.find("leads outside the content folder"), std::string::npos) << outside->problem;
}

TEST(ContentCatalogueTests, BadEntriesAreNamedAndGoodOnesKept) {
  test_support::TempFolder folder;
  // The link lies inside the folder but leads out of it. A check of the path's text alone would
  // accept it, so links must be followed before comparing.
  std::filesystem::create_symlink("/etc/passwd", folder.path() / "link.txt");
  struct Case {
    const char* entry;
    const char* said;
    bool keptUnusable;  // the key stays known, its loads fail with the reason
  };
  // An entry is dropped when it has no key to file it under or its key is already taken. With a
  // key of its own it is kept as unusable. The paths "." and "sub/.." do not leave the folder but
  // resolve to the folder itself, which is refused in the same words.
  const std::vector<Case> cases{
      {R"({"type": "text", "file": "a.json"})", "has no \"key\"", false},
      {R"({"key": "", "type": "text", "file": "a.json"})", "has no \"key\"", false},
      {R"("just a name")", "not an object", false},
      {R"({"key": "good", "type": "text", "file": "again.json"})", "given twice", false},
      {R"({"key": "k1", "type": "picture", "file": "a.png"})", "is not one of texture", true},
      {R"({"key": "k2", "type": "texture"})", "names no \"file\"", true},
      {R"({"key": "k3", "type": "scene", "file": "x"})", "names no \"scene\"", true},
      {R"({"key": "k4", "type": "text", "file": "/etc/passwd"})", "absolute path", true},
      {R"({"key": "k5", "type": "text", "file": "../../x.json"})", "leads outside", true},
      {R"({"key": "k6", "type": "text", "file": "link.txt"})", "leads outside", true},
      {R"({"key": "k9", "type": "text", "file": "."})", "leads outside", true},
      {R"({"key": "k10", "type": "text", "file": "sub/.."})", "leads outside", true},
      {R"({"key": "k7", "type": "text", "file": "a.json", "labels": "ui"})", "not a list", true},
      {R"({"key": "k8", "type": "text", "file": "a.json", "labels": [3]})", "not a name", true},
  };
  for (const Case& c : cases) {
    // The good entry comes first and is number 0, so the bad one is reported as content entry 1.
    const std::string text = std::string(R"({"assets": [{"key": "good", "type": "text", "file": "good.json"}, )") +
                             c.entry + "]}";
    std::string problem;
    const ContentCatalogue catalogue = ContentCatalogue::Parse(text, folder.path(), problem);
    // A bad entry is not a failure of the file, so this stays empty.
    EXPECT_EQ(problem, "") << c.entry;
    // Exactly one complaint: the bad entry is not reported twice and the good one not at all.
    ASSERT_EQ(catalogue.problems().size(), 1u) << c.entry;
    EXPECT_NE(catalogue.problems()[0].find(c.said), std::string::npos) << catalogue.problems()[0];
    EXPECT_NE(catalogue.problems()[0].find("content entry 1"), std::string::npos) << catalogue.problems()[0];
    ASSERT_NE(catalogue.Find("good"), nullptr) << c.entry;
    EXPECT_TRUE(catalogue.Find("good")->usable());
    EXPECT_EQ(catalogue.Find("good")->file, "good.json") << "the first of two entries of one key holds";
    // The good entry alone makes 1, and an unusable one that was kept makes 2.
    EXPECT_EQ(catalogue.entries().size(), c.keptUnusable ? 2u : 1u) << c.entry;
  }
}

TEST(ContentCatalogueTests, AFileThatCannotBeUsedSaysWhy) {
  test_support::TempFolder folder;
  struct Case {
    const char* text;
    const char* said;
  };
  // The first two are not valid JSON. The last two are, but either have no assets or give them as
  // something other than a list.
  for (const Case& c : std::vector<Case>{{"", "not JSON"},
                                         {"{\"assets\": [", "not JSON"},
                                         {"[]", "no \"assets\" list"},
                                         {"{\"assets\": {}}", "no \"assets\" list"}}) {
    std::string problem;
    const ContentCatalogue catalogue = ContentCatalogue::Parse(c.text, folder.path(), problem);
    EXPECT_NE(problem.find(c.said), std::string::npos) << c.text << ": " << problem;
    EXPECT_TRUE(catalogue.entries().empty());
  }
  std::string problem;
  // The catalogue is not used; only the reason for failing matters here.
  ContentCatalogue::Read(folder.path() / "none", problem);
  EXPECT_NE(problem.find("no content catalogue"), std::string::npos) << problem;
  // A folder with the catalogue's name exists but cannot be read as a file, which has to be told
  // apart from a missing one.
  std::filesystem::create_directories(folder.path() / "dir" / "content.json");
  // Cleared so that the message from the missing file cannot be mistaken for this one.
  problem.clear();
  ContentCatalogue::Read(folder.path() / "dir", problem);
  EXPECT_NE(problem.find("can not be read"), std::string::npos) << problem;
}

TEST(ContentCatalogueTests, KeysAndLabelsMergeAsAsked) {
  test_support::TempFolder folder;
  std::string problem;
  // "a" has both labels while "b" and "c" have one each, so union and intersection give different
  // answers.
  const ContentCatalogue catalogue = ContentCatalogue::Parse(R"({"assets": [
      {"key": "a", "type": "texture", "file": "a.png", "labels": ["ui", "pictures"]},
      {"key": "b", "type": "texture", "file": "b.png", "labels": ["pictures"]},
      {"key": "c", "type": "audio", "file": "c.wav", "labels": ["ui"]}]})",
                                                             folder.path(), problem);
  ASSERT_EQ(problem, "");
  struct Case {
    std::vector<std::string> keys;
    MergeMode mode;
    // No value means that entries of any type are accepted.
    std::optional<ContentType> type;
    std::vector<std::string> expected;
  };
  // A name may be a key or a label. UseFirst passes over "nothing" and stops at the first name
  // that finds something. Union follows the order of the names asked for and lists an entry once:
  // "ui" gives a and c, then "pictures" adds just b. In an intersection one unknown name leaves
  // nothing. The type is a further filter, so audio leaves only c of the two under "ui".
  const std::vector<Case> cases{
      {{"ui"}, MergeMode::None, std::nullopt, {"a", "c"}},
      {{"nothing", "pictures"}, MergeMode::UseFirst, std::nullopt, {"a", "b"}},
      {{"ui", "pictures"}, MergeMode::Union, std::nullopt, {"a", "c", "b"}},
      {{"ui", "pictures"}, MergeMode::Intersection, std::nullopt, {"a"}},
      {{"ui", "nothing"}, MergeMode::Intersection, std::nullopt, {}},
      {{"ui"}, MergeMode::Union, ContentType::Audio, {"c"}},
      {{"b", "c"}, MergeMode::Union, std::nullopt, {"b", "c"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Keys(catalogue.Locate(c.keys, c.mode, c.type)), c.expected) << c.keys.front();
}

}  // namespace
}  // namespace content_catalogue_tests
