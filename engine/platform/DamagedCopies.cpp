#include "engine/platform/DamagedCopies.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/platform/Files.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

bool Occupied(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(path, ignored));
}

// The content of a kept regular file, when it is small enough to compare.
std::optional<files::Bytes> KeptContent(const fs::path& path, std::uint64_t limit) {
  auto read = files::ReadFile(path, limit);
  if (!read) return std::nullopt;
  return std::move(read.bytes);
}

struct Slot {
  fs::path path;
  bool alreadyHeld = false;  // an identical copy is kept there
};

// The first free name, or the one already holding these very bytes, or (all taken) the last.
Slot ChooseSlot(const fs::path& original, const files::Bytes* bytes) {
  for (int n = 1; n <= DamagedCopies::kMaxCopies; ++n) {
    const fs::path name = DamagedCopies::CopyName(original, n);
    if (!Occupied(name)) return {name, false};
    if (bytes) {
      const auto kept = KeptContent(name, bytes->size());
      if (kept && *kept == *bytes) return {name, true};
    }
  }
  return {DamagedCopies::CopyName(original, DamagedCopies::kMaxCopies), false};
}

}  // namespace

fs::path DamagedCopies::CopyName(const fs::path& original, int n) {
  fs::path name = original;
  name += ".damaged";
  if (n > 1) name += fmt::format(".{}", n);
  return name;
}

DamagedCopies::Kept DamagedCopies::MoveAside(const fs::path& source) {
  // A small regular file is compared with the copies kept, so the same damage met at every
  // start is kept once; anything else is moved without being read.
  std::error_code error;
  std::optional<files::Bytes> content;
  if (fs::is_regular_file(fs::symlink_status(source, error))) content = KeptContent(source, 1 << 20);
  const Slot slot = ChooseSlot(source, content ? &*content : nullptr);
  if (slot.alreadyHeld) {
    fs::remove(source, error);
    if (error) return {false, {}, "cannot remove '" + source.string() + "': " + error.message()};
    return {true, slot.path, {}};
  }
  // rename() cannot move a folder over a folder that holds anything: make room first.
  if (Occupied(slot.path) && fs::is_directory(fs::symlink_status(slot.path, error))) fs::remove_all(slot.path, error);
  if (std::rename(source.c_str(), slot.path.c_str()) != 0)
    return {false, {}, "cannot move '" + source.string() + "' to '" + slot.path.string() + "': " +
                           std::generic_category().message(errno)};
  return {true, slot.path, {}};
}

DamagedCopies::Kept DamagedCopies::CopyAside(const fs::path& original, std::span<const std::uint8_t> bytes) {
  const files::Bytes content(bytes.begin(), bytes.end());
  const Slot slot = ChooseSlot(original, &content);
  if (slot.alreadyHeld) return {true, slot.path, {}};
  std::error_code error;
  if (fs::is_directory(fs::symlink_status(slot.path, error))) fs::remove_all(slot.path, error);
  if (auto written = files::WriteFileAtomically(slot.path, bytes); !written) return {false, {}, written.error};
  return {true, slot.path, {}};
}

}  // namespace eng
