#pragma once

#include "plot/pixel_point.h"

namespace plot {

// A straight line to draw from `from` to `to`, in that order.
struct Segment {
  PixelPoint from;
  PixelPoint to;

  friend bool operator==(const Segment&, const Segment&) = default;
};

}  // namespace plot
