#pragma once
// A level's stored solution as it lies beside the level files: "solutions/<level id>.txt",
// hole names in the order they are tapped, separated by commas (spaces and line breaks
// around them are allowed). Two taps make a move: the hole of the screw to lift, then the
// hole to drive it into. The level tools write these files; the game reads them for the
// guided tap hand and the autoplay.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace VelkGames::Tavron::Levels {

inline constexpr const char* SOLUTIONS_FOLDER = "solutions";

struct TapSequenceParse {
  std::vector<std::string> taps;
  std::string error;  // empty when the text was sound
  bool ok() const { return error.empty(); }
};

// An empty text is an empty sequence; an empty name between two commas is an error.
TapSequenceParse ParseTapSequence(std::string_view text);

// The taps of level `levelId` from "<levelsFolder>/solutions/<levelId>.txt", or an error
// naming the file and what is wrong: no such file, too large to be a solution, unreadable,
// badly formed, or an id that is no plain name (it never leads into another folder).
TapSequenceParse ReadStoredSolution(const std::filesystem::path& levelsFolder, const std::string& levelId);

}  // namespace VelkGames::Tavron::Levels
