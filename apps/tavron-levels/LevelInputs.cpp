#include "apps/tavron-levels/LevelInputs.h"

#include <algorithm>
#include <set>

#include "apps/tavron-levels/LevelCatalogue.h"

namespace tavron::levels {

namespace {

void AddCatalogue(const std::filesystem::path& file, LevelInputs& inputs) {
  CatalogueRead read = LevelCatalogue::Read(file);
  for (auto& error : read.errors) inputs.catalogueErrors.push_back(std::move(error));
  for (const auto& entry : read.levels) {
    if (std::filesystem::is_regular_file(entry.file)) inputs.levelFiles.push_back(entry.file);
    else inputs.catalogueErrors.push_back(file.string() + ": lists \"" + entry.file.string() + "\", which does not exist");
  }
}

void AddFolder(const std::filesystem::path& folder, LevelInputs& inputs) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".json" && !LevelCatalogue::IsCatalogue(entry.path()))
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  inputs.levelFiles.insert(inputs.levelFiles.end(), files.begin(), files.end());
  const auto catalogue = folder / LevelCatalogue::FILE_NAME;
  if (std::filesystem::is_regular_file(catalogue)) {
    // The catalogue's own form is checked; its levels are in the folder's list already.
    LevelInputs listed;
    AddCatalogue(catalogue, listed);
    for (auto& message : listed.catalogueErrors) inputs.catalogueErrors.push_back(std::move(message));
  }
}

}  // namespace

LevelInputs CollectLevelInputs(const std::vector<std::string>& paths) {
  LevelInputs inputs;
  for (const auto& text : paths) {
    const std::filesystem::path path(text);
    if (std::filesystem::is_directory(path)) AddFolder(path, inputs);
    else if (LevelCatalogue::IsCatalogue(path) && std::filesystem::is_regular_file(path)) AddCatalogue(path, inputs);
    else if (std::filesystem::is_regular_file(path)) inputs.levelFiles.push_back(path);
    else inputs.missing.push_back(text);
  }
  // A file named twice (on the command line and through a catalogue) is worked on once.
  std::set<std::filesystem::path> seen;
  std::vector<std::filesystem::path> unique;
  for (const auto& file : inputs.levelFiles)
    if (seen.insert(std::filesystem::weakly_canonical(file)).second) unique.push_back(file);
  inputs.levelFiles = std::move(unique);
  return inputs;
}

}  // namespace tavron::levels
