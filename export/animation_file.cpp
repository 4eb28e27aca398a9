/*
 * Saves a trace as a GIF by giving WriteFileWhole a callback that makes the bytes, so encoding
 * starts only when it is called.
 */
#include "export/animation_file.h"

#include "export/whole_file.h"

namespace files {

void WriteAnimationFile(const std::string& path, const animation::TraceRoad& road,
                        std::optional<int64_t> milliseconds,
                        const std::function<void(double done)>& progress, double speed) {
  WriteFileWhole(path, [&] { return animation::TraceGif(road, milliseconds, progress, speed); });
}

}  // namespace files
