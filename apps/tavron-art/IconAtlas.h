#pragma once
// The interface icons drawn into one atlas: the coin, the pointing hand and the settings
// gear, in white and greys, so the images that show them tint them as they tint the
// built-in shapes.
#include <filesystem>
#include <string>

namespace tavron::art {

// Writes sprites/icons.png and sprites/icons.atlas.json under `contentFolder`.
bool WriteIconAtlas(const std::filesystem::path& contentFolder, std::string& error);

}  // namespace tavron::art
