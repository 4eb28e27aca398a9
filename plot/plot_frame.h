#pragma once

#include <cstdint>

namespace plot {

// The plot origin and extent, derived from the picture's client size.
struct PlotFrame {
  PlotFrame(int32_t W, int32_t H);

  int32_t W;   // client width, pixels
  int32_t H;   // client height, pixels
  int32_t x0;  // origin column: W div 2 - 160
  int32_t y0;  // origin row:    H div 2 + 50
};

}  // namespace plot
