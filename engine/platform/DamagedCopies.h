#pragma once
// Keeps a damaged file (a save, the preference store) aside, beside it, before anything can
// overwrite it, so a player (or we, from a bug report) can still recover what it held. Copies are named
// "<name>.damaged", then "<name>.damaged.2" up to ".9"; a copy identical to one already kept
// is not kept twice, and once every name is taken the last one is reused, so the first
// damage is never the one lost and the folder never fills up.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace eng {

class DamagedCopies {
 public:
  static constexpr int kMaxCopies = 9;

  struct Kept {
    bool ok = false;
    std::filesystem::path path;  // where the damaged content now is
    std::string error;           // why it could not be kept (when !ok)
  };

  // Moves the file (or folder) at `source` aside under its own name.
  static Kept MoveAside(const std::filesystem::path& source);
  // Writes `bytes` aside under the name of `original`, which stays where it is.
  static Kept CopyAside(const std::filesystem::path& original, std::span<const std::uint8_t> bytes);

  // The name the n-th copy (1-based) of `original` is kept under.
  static std::filesystem::path CopyName(const std::filesystem::path& original, int n);
};

}  // namespace eng
