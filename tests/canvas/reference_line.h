#pragma once

#include <cstdint>
#include <vector>

#include "canvas/canvas.h"

namespace canvas::test {

// A deliberately plain model of the canvas's lines: it computes every step
// of the unclipped line from the closed formula
//   minor = minorStart + floor((2 * step * minorDelta + steps) / (2 * steps))
// and keeps what lands on the bitmap. It only visits steps whose major
// coordinate lies near the bitmap, which changes nothing but makes lines a
// billion pixels long affordable.
class ReferenceCanvas {
 public:
  ReferenceCanvas(int32_t width, int32_t height)
      : width_(width), height_(height), pixels_(size_t(width) * size_t(height), clWhite.Pixel()) {}

  void MoveTo(int32_t x, int32_t y);
  // Returns the bounding rectangle of the painted pixels; empty if none.
  TRect LineTo(int32_t x, int32_t y, const TPen& pen, const TBrush& brush);

  uint32_t Pixel(int32_t x, int32_t y) const {
    return pixels_[size_t(y) * size_t(width_) + size_t(x)];
  }

 private:
  void Paint(int64_t x, int64_t y, uint32_t pixel, TRect& painted);

  int32_t width_;
  int32_t height_;
  std::vector<uint32_t> pixels_;
  TPoint penPos_;
  int64_t dashSteps_ = 0;
};

}  // namespace canvas::test
