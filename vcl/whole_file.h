#pragma once

#include <string>
#include <string_view>

namespace vcl {

// File names are the system's bytes, passed on as they came: a name that is
// not UTF-8 still names the same file.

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

}  // namespace vcl
