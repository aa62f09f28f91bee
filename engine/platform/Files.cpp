#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include <fmt/format.h>

namespace eng::files {
namespace {

std::string Failure(std::string_view what, const std::filesystem::path& path, int errorNumber) {
  return std::string(what) + " '" + path.string() + "': " + std::generic_category().message(errorNumber);
}

// Closes the descriptor on every path out of a function.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now so the caller sees close's error (some file systems report write errors late).
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
  return 0;
}

// Makes the rename itself durable. Some file systems cannot sync a folder (EINVAL); the
// rename is then as durable as they allow.
int SyncFolder(const std::filesystem::path& folder) {
  FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return errno;
  if (::fsync(dir.get()) != 0 && errno != EINVAL) return errno;
  return 0;
}

// 0 when nothing is left under the temporary name. A folder there is not ours to remove.
int RemoveStaleTemp(const std::filesystem::path& temp) {
  struct stat info {};
  if (::lstat(temp.c_str(), &info) != 0) return 0;  // nothing there (or no folder: the create says so)
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return errno;
  return 0;
}

constexpr const char* kTooLarge = "is larger than the limit of ";

WriteResult Crashed(WriteStep step) {
  return {false, std::string("simulated crash ") + WriteStepName(step)};
}

WriteResult Failed(std::string error) { return {false, std::move(error)}; }

}  // namespace

const char* WriteStepName(WriteStep step) {
  switch (step) {
    case WriteStep::AfterCreateTemp: return "after creating the temporary file";
    case WriteStep::AfterWriteTemp: return "after writing the temporary file";
    case WriteStep::AfterFlushTemp: return "after flushing the temporary file";
    case WriteStep::AfterRename: return "after renaming the temporary file";
  }
  return "at an unknown step";
}

WriteResult WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                                const FailureInjector* injector) {
  const auto crashesAfter = [injector](WriteStep step) { return injector && injector->CrashesAfter(step); };
  std::filesystem::path temp = target;
  temp += ".tmp";

  // A temporary file left by an earlier crash (or a link planted in its place) is unlinked,
  // never opened: unlink removes a link itself, not what it points at. The new one is then
  // made exclusively, so nothing that appears in between can be written through.
  if (const int error = RemoveStaleTemp(temp)) return Failed(Failure("cannot remove the stale temporary file", temp, error));
  FileDescriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!file.valid()) return Failed(Failure("cannot create the temporary file", temp, errno));
  if (crashesAfter(WriteStep::AfterCreateTemp)) return Crashed(WriteStep::AfterCreateTemp);

  if (const int error = WriteAll(file.get(), bytes)) {
    ::unlink(temp.c_str());
    return Failed(Failure("cannot write the temporary file", temp, error));
  }
  if (crashesAfter(WriteStep::AfterWriteTemp)) return Crashed(WriteStep::AfterWriteTemp);

  if (::fsync(file.get()) != 0 || file.Close() != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return Failed(Failure("cannot flush the temporary file", temp, error));
  }
  if (crashesAfter(WriteStep::AfterFlushTemp)) return Crashed(WriteStep::AfterFlushTemp);

  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return Failed(Failure("cannot replace", target, error));
  }
  if (crashesAfter(WriteStep::AfterRename)) return Crashed(WriteStep::AfterRename);

  if (const int error = SyncFolder(target.parent_path()))
    return Failed(Failure("wrote the file but cannot sync its folder", target.parent_path(), error));
  return {true, {}};
}

WriteResult WriteFileAtomically(const std::filesystem::path& target, std::string_view text,
                                const FailureInjector* injector) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  return WriteFileAtomically(target, std::span<const std::uint8_t>(data, text.size()), injector);
}

ReadResult ReadFile(const std::filesystem::path& path, std::uint64_t maxBytes) {
  // O_NONBLOCK: opening a pipe with no writer would otherwise wait for ever. It has no
  // effect on reading a regular file, the only kind read.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.valid()) return {false, {}, Failure("cannot open", path, errno)};
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return {false, {}, Failure("cannot read", path, errno)};
  if (S_ISDIR(info.st_mode)) return {false, {}, "cannot read '" + path.string() + "': it is a folder, not a file"};
  if (!S_ISREG(info.st_mode)) return {false, {}, "cannot read '" + path.string() + "': it is not a regular file"};
  const auto tooLarge = [&] {
    // Formatted rather than concatenated: GCC 12 at -O3 takes `"'" + text` for an overlapping copy.
    return ReadResult{false, {}, fmt::format("'{}' {}{} bytes", path.string(), kTooLarge, maxBytes)};
  };
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return tooLarge();
  ReadResult result{true, {}, {}};
  if (info.st_size > 0) result.bytes.reserve(static_cast<size_t>(info.st_size));
  std::uint8_t chunk[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
    if (got == 0) return result;
    if (got < 0) {
      if (errno == EINTR) continue;
      return {false, {}, Failure("cannot read", path, errno)};
    }
    // A file that grows while it is read is held to the same limit.
    if (result.bytes.size() + static_cast<size_t>(got) > maxBytes) return tooLarge();
    result.bytes.insert(result.bytes.end(), chunk, chunk + got);
  }
}

std::string NotAPlainFileProblem(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};  // nothing there yet (or unreachable: opening will say)
  if (S_ISREG(info.st_mode)) return {};
  if (S_ISDIR(info.st_mode)) return fmt::format("'{}' is a folder, not a file", path.string());
  return fmt::format("'{}' is not a regular file", path.string());
}

std::string WritableFolderProblem(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return "cannot create the folder '" + folder.string() + "': " + error.message();
  const auto probe = folder / (".write-test-" + std::to_string(::getpid()));
  if (auto written = WriteFileAtomically(probe, std::string_view("probe")); !written) return written.error;
  ::unlink(probe.c_str());
  return {};
}

bool IsTooLargeError(const std::string& error) { return error.find(kTooLarge) != std::string::npos; }

}  // namespace eng::files
