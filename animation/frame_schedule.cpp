#include "animation/frame_schedule.h"

#include <algorithm>
#include <cmath>

namespace animation {

namespace {

// The animation's length at `speed`, at least a millisecond.
int64_t Stretched(int64_t milliseconds, double speed) {
  return std::max<int64_t>(1, std::llround(double(milliseconds) / speed));
}

}  // namespace

FrameSchedule::FrameSchedule(uint64_t ticks, std::optional<int64_t> milliseconds, double speed)
    : ticks_(ticks),
      milliseconds_(Stretched(milliseconds.value_or(int64_t(
                                  std::min<uint64_t>(ticks, uint64_t(LongestNaturalMilliseconds)))),
                              speed)),
      lastFrame_(ticks == 0 ? 0 : (milliseconds_ + FrameMilliseconds - 1) / FrameMilliseconds) {}

uint64_t FrameSchedule::TicksShownBy(int64_t frame) const {
  if (frame >= lastFrame_) return ticks_;
  if (frame <= 0) return 0;
  // 20 ms · k · ticks stays far inside 128 bits for any trace.
  const unsigned __int128 due =
      static_cast<unsigned __int128>(FrameMilliseconds * frame) * ticks_ / uint64_t(milliseconds_);
  return std::min<uint64_t>(ticks_, uint64_t(due));
}

}  // namespace animation
