#pragma once

#include <cstdint>
#include <optional>

namespace animation {

// One frame every 20 ms: GIF delays are in hundredths of a second, and
// browsers slow anything under two of them down to ten.
inline constexpr int64_t FrameMilliseconds = 20;
// How long the finished spiral stays before the animation starts again.
inline constexpr int LastFrameHundredths = 300;
// A longer trace is sped up to last this long, unless told otherwise.
inline constexpr int64_t LongestNaturalMilliseconds = 20000;
// The lengths one may ask for: a frame at least, ten minutes at most
// (the longest a GIF frame can stay is 655 s).
inline constexpr int64_t ShortestMilliseconds = FrameMilliseconds;
inline constexpr int64_t LongestMilliseconds = 600000;

// Which ticks of a trace each frame shows. The trace's tick n falls due
// n ms after OK, as the window's 1 ms timer has it; the animation runs
// through them in `milliseconds` of its own time, by default as fast as
// the window (sped up to 20 s when that is longer). At a speed other than
// 1 that length is stretched or shortened to 1/speed of it, as the window
// draws a trace at that speed. Frame k shows the picture after every tick
// due by k · 20 ms of the animation's time; frame 0 the picture right
// after OK, the last frame the finished trace.
class FrameSchedule {
 public:
  // `ticks` the trace's length in ticks; `milliseconds` the animation's
  // length at speed 1 from ShortestMilliseconds to LongestMilliseconds, or
  // nothing for the default.
  FrameSchedule(uint64_t ticks, std::optional<int64_t> milliseconds, double speed = 1);

  int64_t LastFrame() const { return lastFrame_; }
  uint64_t TicksShownBy(int64_t frame) const;

 private:
  uint64_t ticks_;
  int64_t milliseconds_;
  int64_t lastFrame_;
};

}  // namespace animation
