#pragma once

#include <cstdint>

namespace plot {

// A pixel position on the picture: x to the right, y downwards.
struct PixelPoint {
  int32_t x;
  int32_t y;

  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// A straight line to draw from `from` to `to`, in that order.
struct Segment {
  PixelPoint from;
  PixelPoint to;

  friend bool operator==(const Segment&, const Segment&) = default;
};

}  // namespace plot
