/*
 * Renders the whole GIF in memory before writing, so an exception during the rendering leaves an
 * existing file at `path` untouched.
 */
#include "ui/animation_file.h"

#include "vcl/whole_file.h"

void WriteAnimationFile(const std::string& path, const animation::TraceRoad& road,
                        std::optional<int64_t> milliseconds,
                        const std::function<void(double done)>& progress) {
  vcl::ExpectRegularFileOrNothing(path);
  const std::string gif = animation::TraceGif(road, milliseconds, progress);
  vcl::WriteWholeFile(path, gif);
}
