#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "animation/trace_animation.h"

namespace files {

// Writes the whole trace of `road` to `path` as a looping GIF (the length
// and speed as for animation::TraceGif), as WriteFileWhole writes every
// file: a place that is no regular file is refused before the work starts,
// and the file is replaced only once it is whole. Throws EWriteError, or
// std::bad_alloc when memory runs out; the old file is kept either way.
void WriteAnimationFile(const std::string& path, const animation::TraceRoad& road,
                        std::optional<int64_t> milliseconds,
                        const std::function<void(double done)>& progress = {}, double speed = 1);

}  // namespace files
