/*
 * Checks the path, then renders the whole WAV in memory before writing, so failed rendering leaves
 * an existing file alone.
 */
#include "ui/sound_file.h"

#include "sound/trace_sound.h"
#include "vcl/whole_file.h"

void WriteSoundFile(const std::string& path, const trace::SpiralTrace& trace,
                    const plot::PlotFrame& frame, std::optional<int64_t> milliseconds,
                    const std::function<void(double done)>& progress) {
  vcl::ExpectRegularFileOrNothing(path);
  vcl::WriteWholeFile(path, sound::TraceWav(trace, frame, milliseconds, progress));
}
