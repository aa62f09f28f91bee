/*
 * Turns the paths of a command line into one list of level files, with two lists of messages
 * beside it. CollectLevelInputs asks KindOf what each path is and passes folders to AddFolder and
 * catalogues to AddCatalogue; both append to the same LevelInputs, so the files keep the order of
 * the paths given. Duplicates are removed last, once everything has been gathered. Nothing stops
 * at the first problem: the caller gets the files that were found and has to look at both message
 * lists.
 */
#include "apps/tavron-levels/LevelInputs.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "apps/tavron-levels/LevelCatalogue.h"

namespace tavron::levels {

namespace {

namespace fs = std::filesystem;

// Unreadable also covers what exists but is neither a plain file nor a folder, such as a pipe,
// where opening could block.
enum class Kind { File, Folder, Unreadable };

// What a path is, without opening it; `why` says what is wrong with one that cannot be read.
Kind KindOf(const fs::path& path, std::string& why) {
  std::error_code error;
  // Follows links, so a link to a plain file counts as a file. A link whose target is gone, or one
  // that loops, ends up in the error branch.
  const fs::file_status status = fs::status(path, error);
  if (error) {
    why = error == std::errc::no_such_file_or_directory ? "no such file or folder" : "cannot be read: " + error.message();
    return Kind::Unreadable;
  }
  switch (status.type()) {
    case fs::file_type::regular: return Kind::File;
    case fs::file_type::directory: return Kind::Folder;
    case fs::file_type::fifo: why = "is a pipe, not a level file"; break;
    case fs::file_type::character:
    case fs::file_type::block: why = "is a device, not a level file"; break;
    case fs::file_type::socket: why = "is a socket, not a level file"; break;
    default: why = "is not a plain file"; break;
  }
  return Kind::Unreadable;
}

// Adds the catalogue's levels in its own order. Only plain files join levelFiles; any other entry
// becomes a catalogue error that names both the catalogue and the entry, and the rest are still
// added.
void AddCatalogue(const fs::path& file, LevelInputs& inputs) {
  CatalogueRead read = LevelCatalogue::Read(file);
  for (auto& error : read.errors) inputs.catalogueErrors.push_back(std::move(error));
  for (const auto& entry : read.levels) {
    std::string why;
    if (KindOf(entry.file, why) == Kind::File) inputs.levelFiles.push_back(entry.file);
    else inputs.catalogueErrors.push_back(file.string() + ": lists \"" + entry.file.string() + "\", which " + why);
  }
}

// Looks at the folder itself and not at folders inside it. A folder that cannot be opened gives
// one message and adds no files.
void AddFolder(const fs::path& folder, LevelInputs& inputs) {
  std::vector<fs::path> files;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) {
    inputs.unreadable.push_back(folder.string() + ": cannot be read: " + error.message());
    return;
  }
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) {
      inputs.unreadable.push_back(folder.string() + ": cannot be read: " + error.message());
      break;
    }
    const fs::path& path = it->path();
    // The comparison is exact, so "level.JSON" is passed over. The catalogue ends in .json as well
    // but holds no board, so it is left out here and dealt with below.
    if (path.extension() != ".json" || LevelCatalogue::IsCatalogue(path)) continue;
    std::string why;
    switch (KindOf(path, why)) {
      case Kind::File: files.push_back(path); break;
      case Kind::Folder: break;  // a folder named like a level file is no level file
      case Kind::Unreadable: inputs.unreadable.push_back(path.string() + ": " + why); break;
    }
  }
  // A folder is listed in no set order, so sorting makes runs repeatable. Names compare as text:
  // level_10.json comes before level_2.json.
  std::sort(files.begin(), files.end());
  inputs.levelFiles.insert(inputs.levelFiles.end(), files.begin(), files.end());
  const auto catalogue = folder / LevelCatalogue::FILE_NAME;
  std::error_code ignored;
  // Looks at the link itself, so a catalogue link that points nowhere still counts as present and
  // gets checked instead of passing as absent.
  if (fs::exists(fs::symlink_status(catalogue, ignored))) {
    // The catalogue's own form is checked; its levels are in the folder's list already.
    LevelInputs listed;
    // Collected apart so that listed.levelFiles can be dropped: the folder's files stay in name
    // order, whatever order the catalogue has.
    AddCatalogue(catalogue, listed);
    for (auto& message : listed.catalogueErrors) inputs.catalogueErrors.push_back(std::move(message));
  }
}

}  // namespace

// A catalogue is known by its file name alone; the same list under another name is taken for a
// level file. Each path is handled by itself, so a bad one leaves a message and the others still
// count.
LevelInputs CollectLevelInputs(const std::vector<std::string>& paths) {
  LevelInputs inputs;
  for (const auto& text : paths) {
    const fs::path path(text);
    std::string why;
    switch (KindOf(path, why)) {
      case Kind::Folder:
        if (LevelCatalogue::IsCatalogue(path)) inputs.unreadable.push_back(text + ": is a folder, not a catalogue file");
        else AddFolder(path, inputs);
        break;
      case Kind::File:
        if (LevelCatalogue::IsCatalogue(path)) AddCatalogue(path, inputs);
        else inputs.levelFiles.push_back(path);
        break;
      case Kind::Unreadable: inputs.unreadable.push_back(text + ": " + why); break;
    }
  }
  // A file named twice (on the command line and through a catalogue) is worked on once.
  std::set<fs::path> seen;
  // The first mention keeps its place. With a.json, b.json and a.json again, the result is a.json,
  // b.json.
  std::vector<fs::path> unique;
  for (const auto& file : inputs.levelFiles) {
    std::error_code error;
    // The resolved path serves only for comparison, so "levels/a.json" and
    // "levels/../levels/a.json" meet as one, while the list keeps the spelling that came first. If
    // it cannot be resolved, the path as written has to do.
    fs::path key = fs::weakly_canonical(file, error);
    if (error) key = file;
    if (seen.insert(key).second) unique.push_back(file);
  }
  inputs.levelFiles = std::move(unique);
  return inputs;
}

}  // namespace tavron::levels
