#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "plot/plot_frame.h"
#include "trace/spiral_trace.h"

namespace files {

// Writes the sound of `trace` from where it stands to its end to `path` as
// a WAV file (the length and speed as for sound::TraceWav), as
// WriteFileWhole writes every file: a place that is no regular file is
// refused before the work starts, and the file is replaced only once it is
// whole. Throws EWriteError, or std::bad_alloc when memory runs out; the
// old file is kept either way.
void WriteSoundFile(const std::string& path, const trace::SpiralTrace& trace,
                    const plot::PlotFrame& frame, std::optional<int64_t> milliseconds,
                    const std::function<void(double done)>& progress = {}, double speed = 1);

}  // namespace files
