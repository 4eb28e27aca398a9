#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "export/exit_statuses.h"
#include "trace/spiral_trace.h"

namespace files {

// How an export without a window ended: the program's exit status
// (exit_statuses.h) and, when it failed, the one line that says why.
struct ExportResult {
  int status = 0;
  std::string message;
};

using trace::TraceProgress;

// The picture the window shows for these two texts (UTF-8, as typed into
// its fields) once OK is pressed and the trace has finished, written to
// `path` (.png, .svg or .pdf; the path's bytes as they are); or, for a .gif,
// the whole trace as an animation of `animationMilliseconds` (nothing: as
// fast as the window, at most 20 s), and for a .wav its sound, as long as
// that animation; at `speed`, both last 1/speed of that. No window is
// made: the texts are read as OK reads the fields, on a picture of the
// window's own size, and the spiral ticks run straight after one another,
// without waiting for a timer. A text that OK would not take, or an
// arithmetic error behind it, ends the export with its message, and so
// does `progress` when it throws trace::ETooLong. The old file is kept
// whenever the export fails.
ExportResult ExportTrace(std::string_view angleText, std::string_view coefficientText,
                         const std::string& path, const TraceProgress& progress = {},
                         std::optional<int64_t> animationMilliseconds = std::nullopt,
                         double speed = 1);

}  // namespace files
