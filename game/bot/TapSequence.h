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

namespace VelkGames::Tavron::Bot {

struct TapSequenceParse {
  std::vector<std::string> taps;
  std::string error;  // empty when the text was sound
  bool ok() const { return error.empty(); }
};

// An empty text is an empty sequence; an empty name between two commas is an error.
TapSequenceParse ParseTapSequence(std::string_view text);
std::string FormatTapSequence(const std::vector<std::string>& taps);

std::vector<std::string> TapsOf(const std::vector<HoleMove>& moves);

// Solutions are stored beside the level files, one file per level: "solutions/<id>.txt".
inline constexpr const char* SOLUTIONS_FOLDER = "solutions";

// The stored solution of level `id` in "<levelsFolder>/solutions/<id>.txt"; null when there
// is none or it does not parse.
std::optional<std::vector<std::string>> LoadStoredSolution(const std::filesystem::path& levelsFolder,
                                                           const std::string& id);

}  // namespace VelkGames::Tavron::Bot
