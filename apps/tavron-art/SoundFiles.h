#pragma once
// Every sound and the music of the game, synthesised by the game's own code, written as
// 16-bit WAVE files named after their clips.
#include <filesystem>
#include <string>
#include <vector>

namespace tavron::art {

// Writes sounds/<clip>.wav under `contentFolder`; `written` gets each file's name.
bool WriteSoundFiles(const std::filesystem::path& contentFolder, std::vector<std::string>& written, std::string& error);

}  // namespace tavron::art
