#pragma once
// Whole-file reads and crash-safe whole-file writes for save data.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng::files {

using Bytes = std::vector<std::uint8_t>;

// The points of an atomic write at which a test can make the process "die".
enum class WriteStep { AfterCreateTemp, AfterWriteTemp, AfterFlushTemp, AfterRename };

const char* WriteStepName(WriteStep step);

// Makes WriteFileAtomically stop dead after one step, leaving the disk exactly as a crash
// there would (the temporary file included), and report the simulated crash as its error.
class FailureInjector {
 public:
  explicit FailureInjector(WriteStep crashAfter) : crashAfter_(crashAfter) {}
  bool CrashesAfter(WriteStep step) const { return step == crashAfter_; }

 private:
  WriteStep crashAfter_;
};

struct WriteResult {
  bool ok = false;
  std::string error;  // names the file and the cause when !ok
  explicit operator bool() const { return ok; }
};

struct ReadResult {
  bool ok = false;
  Bytes bytes;
  std::string error;  // names the file and the cause when !ok
  explicit operator bool() const { return ok; }
};

// Writes a temporary file beside the target ("<target>.tmp"), syncs it to disk, renames it
// over the target and syncs the folder, so the target holds either its old or its new
// content whole, whatever moment the process dies at. On failure the old file is left as it
// was. The target's folder must exist. The temporary file is always created anew and never
// through a link: whatever an earlier crash (or anyone else) left under its name is unlinked
// first, so a planted link cannot redirect the write.
WriteResult WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                                const FailureInjector* injector = nullptr);
WriteResult WriteFileAtomically(const std::filesystem::path& target, std::string_view text,
                                const FailureInjector* injector = nullptr);

// Reads a regular file whole. Anything else (a folder, a pipe, a device) is refused with an
// error that says so, and so is a file larger than `maxBytes`, without reading it.
inline constexpr std::uint64_t kNoSizeLimit = ~std::uint64_t{0};
ReadResult ReadFile(const std::filesystem::path& path, std::uint64_t maxBytes = kNoSizeLimit);

// Why nothing could be saved in `folder` (made first if missing), or empty when a file can
// be created, written and removed there. Leaves nothing behind.
std::string WritableFolderProblem(const std::filesystem::path& folder);

// Why `path` cannot be opened as a file to write into, or empty when it is a regular file
// (links followed) or nothing is there yet. A pipe, a device or a folder under a file's name
// is refused before anything opens it: opening a pipe for writing waits for a reader forever.
std::string NotAPlainFileProblem(const std::filesystem::path& path);

// Whether ReadFile failed because the file was over its size limit.
bool IsTooLargeError(const std::string& error);

}  // namespace eng::files
