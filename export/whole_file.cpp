#include "export/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

namespace files {

EWriteError::EWriteError(std::string path, std::string reason)
    : std::runtime_error(path + ": " + reason),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
  throw EWriteError(path, std::strerror(error));
}

// The file a write to `path` replaces: the one a symbolic link points to.
std::string FileBehind(const std::string& path) {
  struct stat link {};
  if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;  // a dangling link is replaced itself
  std::string target(resolved);
  std::free(resolved);
  return target;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The temporary name of a write in progress, for the signal handlers: a
// fixed buffer, as a handler may not allocate.
std::array<char, 4096> temporaryName{};
std::array<struct sigaction, 3> previousActions{};
constexpr std::array<int, 3> EndingSignals = {SIGINT, SIGTERM, SIGHUP};

// Ctrl+C (or a hang-up) while the file has its temporary name: the copy
// goes, then the signal does what it did before the write began, which
// ends the program.
extern "C" void RemoveTemporaryAndEnd(int signal) {
  if (temporaryName[0] != '\0') unlink(temporaryName.data());
  for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
    if (EndingSignals[i] == signal) sigaction(signal, &previousActions[i], nullptr);
  }
  raise(signal);
}

// A name beside the file it will replace, unused so far.
std::string RandomNameIn(const std::string& folder) {
  static std::random_device random;
  return folder + "/.spirala-" + std::to_string(random() % 1000000000u);
}

// A temporary name the new file has: removed on a failure, or on a signal
// that ends the program, unless it was renamed into place. Nothing can
// remove it after SIGKILL, so a file holds it for as short a time as it can.
class TemporaryName {
 public:
  // Guards `name`, which exists now.
  explicit TemporaryName(std::string name) : name_(std::move(name)) {
    if (name_.size() >= temporaryName.size()) return;
    std::memcpy(temporaryName.data(), name_.c_str(), name_.size() + 1);
    struct sigaction removal {};
    removal.sa_handler = RemoveTemporaryAndEnd;
    sigemptyset(&removal.sa_mask);
    for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
      sigaction(EndingSignals[i], nullptr, &previousActions[i]);
      // An ignored signal (nohup's hang-up) stays ignored.
      if (previousActions[i].sa_handler != SIG_IGN) sigaction(EndingSignals[i], &removal, nullptr);
    }
    guarded_ = true;
  }
  ~TemporaryName() {
    if (!renamed_) unlink(name_.c_str());
    if (guarded_) {
      for (std::size_t i = 0; i < EndingSignals.size(); ++i)
        sigaction(EndingSignals[i], &previousActions[i], nullptr);
      temporaryName[0] = '\0';
    }
  }
  TemporaryName(const TemporaryName&) = delete;
  TemporaryName& operator=(const TemporaryName&) = delete;

  bool RenameTo(const std::string& target) {
    renamed_ = rename(name_.c_str(), target.c_str()) == 0;
    return renamed_;
  }

 private:
  std::string name_;
  bool renamed_ = false;
  bool guarded_ = false;
};

// An open file, closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int Get() const { return fd_; }
  // Closes the file; false with errno set when the system reports a
  // failure only now (some file systems do).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }

 private:
  int fd_;
};

void WriteAll(int fd, const std::string& path, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(fd, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) Fail(path, count < 0 ? errno : ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

}  // namespace

bool IsRegularFileOrNothing(const std::string& path) {
  struct stat target {};
  return stat(path.c_str(), &target) != 0 || S_ISREG(target.st_mode);
}

void ExpectRegularFileOrNothing(const std::string& path) {
  if (!IsRegularFileOrNothing(path)) throw EWriteError(path, "není obyčejný soubor");
}

namespace {

// Gives the unnamed file open as `fd` the name `name`: through /proc, as
// anyone may, or, where /proc is not mounted, straight from the
// descriptor, as the system allows some. False with errno set when neither
// did; EEXIST when the name was taken.
bool LinkUnnamed(int fd, const std::string& name) {
  const std::string opened = "/proc/self/fd/" + std::to_string(fd);
  if (linkat(AT_FDCWD, opened.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno == EEXIST) return false;
  return linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}

// The file written with no name at all, given one only once it is whole:
// the program may be killed at any moment of the write and nothing of the
// new file stays. A new file is linked under its own name at once; one
// that replaces another is linked beside it and renamed over it, which
// leaves a name for the instant between the two calls. False, with
// nothing written, where the file system cannot make such a file or name
// it; throws EWriteError with the system's reason.
bool WriteUnnamed(const std::string& path, const std::string& target, bool replacing, mode_t mode,
                  std::string_view bytes) {
  Descriptor file(open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
  if (file.Get() < 0) {
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return false;
    Fail(path, errno);
  }
  // The umask does not narrow the mode of the file being replaced.
  if (replacing) fchmod(file.Get(), mode);
  WriteAll(file.Get(), path, bytes);
  if (fsync(file.Get()) != 0 && errno != EINVAL) Fail(path, errno);
  if (!replacing) {
    // Synced: whatever closing it could still report, the file is whole.
    if (LinkUnnamed(file.Get(), target)) return true;
    if (errno != EEXIST) return false;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = RandomNameIn(FolderOf(target));
    if (!LinkUnnamed(file.Get(), name)) {
      if (errno == EEXIST) continue;
      return false;
    }
    TemporaryName beside(name);
    if (!file.Close()) Fail(path, errno);
    if (!beside.RenameTo(target)) Fail(path, errno);
    return true;
  }
  Fail(path, EEXIST);
}

// The same with a named temporary file from the start, where the file
// system has no unnamed ones: a SIGKILL during the write leaves that one.
void WriteNamed(const std::string& path, const std::string& target, bool replacing, mode_t mode,
                std::string_view bytes) {
  const std::string folder = FolderOf(target);
  std::string name;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    name = RandomNameIn(folder);
    fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) Fail(path, errno);
  Descriptor file(fd);
  TemporaryName temporary(name);
  if (replacing) fchmod(file.Get(), mode);
  WriteAll(file.Get(), path, bytes);
  if (fsync(file.Get()) != 0 && errno != EINVAL) Fail(path, errno);
  if (!file.Close()) Fail(path, errno);
  if (!temporary.RenameTo(target)) Fail(path, errno);
}

}  // namespace

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  ExpectRegularFileOrNothing(path);
  const std::string target = FileBehind(path);
  struct stat old {};
  const bool replacing = stat(target.c_str(), &old) == 0;
  const mode_t mode = replacing ? (old.st_mode & 07777) : 0666;
  if (!WriteUnnamed(path, target, replacing, mode, bytes))
    WriteNamed(path, target, replacing, mode, bytes);
}

void WriteFileWhole(const std::string& path, const std::function<std::string()>& makeBytes) {
  ExpectRegularFileOrNothing(path);
  WriteWholeFile(path, makeBytes());
}

}  // namespace files
