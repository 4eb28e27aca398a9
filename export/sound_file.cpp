/*
 * Saves a trace's sound by handing its synthesis to the whole-file writer as a callback.
 */
#include "export/sound_file.h"

#include "export/whole_file.h"
#include "sound/trace_sound.h"

namespace files {

void WriteSoundFile(const std::string& path, const trace::SpiralTrace& trace,
                    const plot::PlotFrame& frame, std::optional<int64_t> milliseconds,
                    const std::function<void(double done)>& progress, double speed) {
  // Capturing by reference is enough, since WriteFileWhole runs the lambda before it returns.
  WriteFileWhole(path,
                 [&] { return sound::TraceWav(trace, frame, milliseconds, progress, speed); });
}

}  // namespace files
