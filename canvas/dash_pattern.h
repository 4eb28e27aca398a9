#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "canvas/rect.h"

namespace canvas {

// The dashed one-pixel pen's rhythm: 18 pixels in the pen colour, then 6 in
// the brush colour. Positions count major-axis steps from the last MoveTo,
// clipped ones included, so clipping never shifts the pattern.
struct DashPattern {
  static constexpr int64_t On = 18;
  static constexpr int64_t Off = 6;
  static constexpr int64_t Period = On + Off;

  // `position` must be non-negative.
  static constexpr bool IsOn(int64_t position) { return position % Period < On; }
  static constexpr int64_t After(int64_t position, int64_t steps) {
    return (position + steps) % Period;
  }
  // How far a line from `from` to `to` moves the pattern on: its pixels
  // along the major axis.
  static int64_t StepsOf(TPoint from, TPoint to) {
    return std::max(std::llabs(int64_t{to.X} - from.X), std::llabs(int64_t{to.Y} - from.Y));
  }
};

}  // namespace canvas
