#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "canvas/colors.h"
#include "trace/spiral_trace.h"

namespace animation {

// A trace to animate: the picture's size and the target and coefficient as
// OK took them. The trace starts where the first OK after start starts it,
// on a white picture.
struct TraceRoad {
  int32_t width = 0;
  int32_t height = 0;
  double targetAngle = 0;
  double coefficientA = 0;
};

// The colours the picture is drawn in, white first.
inline constexpr canvas::TColor TracePalette[] = {canvas::clWhite, canvas::clYellow, canvas::clRed,
                                                  canvas::clBlack};

// Told now and then how far the animation has come, from 0 to 1.
using AnimationProgress = trace::TraceProgress;

// The whole trace as a looping GIF, replayed off screen: frame 0 the
// picture right after OK, then one frame each 20 ms as FrameSchedule has
// them (`milliseconds` and `speed` as there), each only the part that
// changed since the frame before; a frame that changes nothing adds its
// time to the one before it, and the finished spiral stays 3 s at every
// speed. The trace ends at its last change to the picture. Throws
// std::bad_alloc when memory runs out.
std::string TraceGif(const TraceRoad& road, std::optional<int64_t> milliseconds,
                     const AnimationProgress& progress = {}, double speed = 1);

}  // namespace animation
