#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace files {

// File names are the system's bytes, passed on as they came: a name that is
// not UTF-8 still names the same file.

// A file could not be written. The file of that name, if there was one, is
// as it was, and no part of the new one is left behind.
class EWriteError : public std::runtime_error {
 public:
  EWriteError(std::string path, std::string reason);

  const std::string& Path() const { return path_; }
  // What the system said, e.g. "Not a directory".
  const std::string& Reason() const { return reason_; }

 private:
  std::string path_;
  std::string reason_;
};

// Whether `path` names a regular file or nothing yet: a folder, a device or
// a FIFO is never replaced (and a FIFO is never opened, which would wait for
// a reader).
bool IsRegularFileOrNothing(const std::string& path);
// The same, as an EWriteError that says so.
void ExpectRegularFileOrNothing(const std::string& path);

// Writes `bytes` to `path` as one whole: into a new file with no name yet,
// synced, then given its name (linked beside the old one and renamed over
// it), so a failed or interrupted write leaves the old file as it was and
// no part of the new one, even when the program is killed. Where the file
// system has no unnamed files the new one has a name beside the old one
// from the start, removed on a failure or on a signal that can be caught. A symbolic link is kept
// and the file it points to replaced. A new file gets the mode a new file gets from the umask, a
// replaced one keeps its mode. Throws EWriteError with the system's reason.
void WriteWholeFile(const std::string& path, std::string_view bytes);

// Every file the program writes is written so: a place that is no regular
// file is refused before `makeBytes` runs (making them may take long), and
// what it returns is written as WriteWholeFile writes it. Whatever
// `makeBytes` throws goes on, the old file untouched.
void WriteFileWhole(const std::string& path, const std::function<std::string()>& makeBytes);

}  // namespace files
