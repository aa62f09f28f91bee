#pragma once
// A solution as it is stored beside its level: hole names in the order they are tapped,
// separated by commas (spaces and line breaks around them are allowed). Two taps make a
// move: the hole of the screw to lift, then the hole to drive it into.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/bot/BoardProbe.h"
#include "game/puzzle/levelfile/StoredSolution.h"

namespace VelkGames::Tavron::Bot {

// The stored form is read where the level files are (the game reads it too).
using Levels::ParseTapSequence;
using Levels::TapSequenceParse;

std::string FormatTapSequence(const std::vector<std::string>& taps);

std::vector<std::string> TapsOf(const std::vector<HoleMove>& moves);

// Solutions are stored beside the level files, one file per level: "solutions/<id>.txt".
using Levels::SOLUTIONS_FOLDER;

// The stored solution of level `id` in "<levelsFolder>/solutions/<id>.txt"; null when there
// is none or it does not parse.
std::optional<std::vector<std::string>> LoadStoredSolution(const std::filesystem::path& levelsFolder,
                                                           const std::string& id);

}  // namespace VelkGames::Tavron::Bot
