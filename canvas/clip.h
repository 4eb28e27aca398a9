#pragma once

#include <cstdint>
#include <optional>

#include "canvas/stepped_line.h"

namespace canvas {

// Steps First..Last of a SteppedLine, both included.
struct StepRange {
  int64_t First = 0;
  int64_t Last = 0;
};

// An axis-aligned box in a line's own axes, all four limits included.
struct LineAlignedBox {
  int64_t MajorLow = 0;
  int64_t MajorHigh = 0;
  int64_t MinorLow = 0;
  int64_t MinorHigh = 0;
};

// The steps among `candidates` whose pixel lies inside `box`, found from the
// closed formula rather than by walking, so a segment whose ends lie a
// billion pixels away is clipped as quickly as a short one. Major and minor
// coordinates are both monotone in the step, which is why the answer is one
// range. Empty when no such step exists.
std::optional<StepRange> ClipSteps(const SteppedLine& line, StepRange candidates,
                                   const LineAlignedBox& box);

// Division rounding toward minus and plus infinity; divisor > 0. The
// clipper solves its bounds with them, and the line walker finds the pixel
// at any step with the same rounding.
inline __int128 FloorDivide(__int128 dividend, __int128 divisor) {
  __int128 quotient = dividend / divisor;
  if (dividend % divisor != 0 && dividend < 0) --quotient;
  return quotient;
}

inline __int128 CeilDivide(__int128 dividend, __int128 divisor) {
  __int128 quotient = dividend / divisor;
  if (dividend % divisor != 0 && dividend > 0) ++quotient;
  return quotient;
}

}  // namespace canvas
