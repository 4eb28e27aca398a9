#include "vcl/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <random>

#include "vcl/picture_file.h"

namespace vcl {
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

// The temporary file of a write in progress, for the signal handlers: a
// fixed buffer, as a handler may not allocate.
std::array<char, 4096> temporaryName{};
std::array<struct sigaction, 3> previousActions{};
constexpr std::array<int, 3> EndingSignals = {SIGINT, SIGTERM, SIGHUP};

// Ctrl+C (or a hang-up) while the file is being written: the half-written
// copy goes, then the signal does what it did before the write began, which
// ends the program.
extern "C" void RemoveTemporaryAndEnd(int signal) {
  if (temporaryName[0] != '\0') unlink(temporaryName.data());
  for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
    if (EndingSignals[i] == signal) sigaction(signal, &previousActions[i], nullptr);
  }
  raise(signal);
}

// Removes the temporary file on a failure, or on a signal that ends the
// program, unless it was renamed into place.
class TemporaryFile {
 public:
  TemporaryFile(const std::string& folder, mode_t mode) {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
      name_ = folder + "/.spirala-" + std::to_string(random() % 1000000000u);
      fd_ = open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (fd_ < 0 && errno != EEXIST) return;
    }
    created_ = fd_ >= 0;
    if (fd_ < 0 || name_.size() >= temporaryName.size()) return;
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
  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (created_ && !renamed_) unlink(name_.c_str());
    if (guarded_) {
      for (std::size_t i = 0; i < EndingSignals.size(); ++i)
        sigaction(EndingSignals[i], &previousActions[i], nullptr);
      temporaryName[0] = '\0';
    }
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int Descriptor() const { return fd_; }
  // Closes the file; false with errno set when the system reports a
  // failure only now (some file systems do).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }
  bool RenameTo(const std::string& target) {
    renamed_ = rename(name_.c_str(), target.c_str()) == 0;
    if (!renamed_) {
      const int error = errno;
      unlink(name_.c_str());
      errno = error;
    }
    return renamed_;
  }

 private:
  std::string name_;
  int fd_ = -1;
  bool created_ = false;
  bool renamed_ = false;
  bool guarded_ = false;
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

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  ExpectRegularFileOrNothing(path);
  const std::string target = FileBehind(path);
  struct stat old {};
  const bool replacing = stat(target.c_str(), &old) == 0;
  TemporaryFile file(FolderOf(target), replacing ? (old.st_mode & 07777) : 0666);
  if (file.Descriptor() < 0) Fail(path, errno);
  // The umask does not narrow the mode of the file being replaced.
  if (replacing) fchmod(file.Descriptor(), old.st_mode & 07777);
  WriteAll(file.Descriptor(), path, bytes);
  if (fsync(file.Descriptor()) != 0 && errno != EINVAL) Fail(path, errno);
  if (!file.Close()) Fail(path, errno);
  if (!file.RenameTo(target)) Fail(path, errno);
}

}  // namespace vcl
