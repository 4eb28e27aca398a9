#pragma once

namespace files {

// The program's exit statuses besides 0, the window's and the command
// line's alike: a file that could not be written; a text or a file name
// the program does not take; memory that ran out.
inline constexpr int ExportWriteFailed = 1;
inline constexpr int ExportRejected = 2;
inline constexpr int ExportOutOfMemory = 3;

}  // namespace files
