#pragma once

#include <cstdint>

namespace canvas {

// The square a wide pen stamps at every step of a line: Width × Width pixels
// reaching `Before` pixels back and `After` pixels forward along each axis.
// An even width leans back, so the two-pixel pen covers x-1..x and y-1..y;
// an odd width is centred. The one-pixel pen is the 1 × 1 stamp.
struct SquareStamp {
  int64_t Before = 0;
  int64_t After = 0;

  static constexpr SquareStamp ForWidth(int32_t width) {
    int64_t side = width < 1 ? 1 : width;
    return {side / 2, side - 1 - side / 2};
  }
};

}  // namespace canvas
