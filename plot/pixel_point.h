#pragma once

#include <cstdint>

namespace plot {

// A pixel position on the picture: x to the right, y downwards.
struct PixelPoint {
  int32_t x;
  int32_t y;

  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

}  // namespace plot
