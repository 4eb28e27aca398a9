/*
 * Draws lines by stepping along the longer axis, rounding the other coordinate at each step and
 * putting a pixel or a square there through Paint, which clips to the bitmap and grows the
 * bounding rectangle. Each LineTo starts from the position and dash count the last call left, so
 * the order of calls matters.
 */
#include "reference_line.h"

#include <algorithm>
#include <cstdlib>

namespace canvas::test {
namespace {

__int128 FloorOfQuotient(__int128 dividend, __int128 divisor) {
  // Division truncates towards zero, so -7 / 2 gives -3, and -3 * 2 > -7 corrects it to -4. The
  // divisor must be positive.
  __int128 quotient = dividend / divisor;
  if (quotient * divisor > dividend) --quotient;
  return quotient;
}

}  // namespace

void ReferenceCanvas::MoveTo(int32_t x, int32_t y) {
  penPos_ = {x, y};
  dashSteps_ = 0;
}

TRect ReferenceCanvas::LineTo(int32_t x, int32_t y, const TPen& pen, const TBrush& brush) {
  const int64_t deltaX = int64_t{x} - penPos_.X;
  const int64_t deltaY = int64_t{y} - penPos_.Y;
  const bool xMajor = std::abs(deltaX) >= std::abs(deltaY);
  const int64_t majorStart = xMajor ? penPos_.X : penPos_.Y;
  const int64_t minorStart = xMajor ? penPos_.Y : penPos_.X;
  const int64_t majorDelta = xMajor ? deltaX : deltaY;
  const int64_t minorDelta = xMajor ? deltaY : deltaX;
  const int64_t steps = std::abs(majorDelta);
  const int64_t direction = majorDelta < 0 ? -1 : 1;
  const int64_t majorSize = xMajor ? width_ : height_;

  const bool thin = pen.Width <= 1;
  const int64_t side = thin ? 1 : pen.Width;
  const int64_t before = side / 2;
  const int64_t after = side - 1 - before;
  // A thin line leaves out its end pixel, so one of zero length paints nothing; a wide pen stamps
  // its end too.
  const int64_t lastStep = thin ? steps - 1 : steps;

  TRect painted;
  for (int64_t major = -side; major <= majorSize + side; ++major) {
    const int64_t step = (major - majorStart) * direction;
    if (step < 0 || step > lastStep) continue;
    // Halves round towards the larger coordinate: over 4 steps, a minorDelta of 2 gives 1 at step
    // 1, and -2 gives 0. The product can pass 64 bits on lines across the whole range.
    const int64_t minor =
        steps == 0 ? minorStart
                   : minorStart + int64_t(FloorOfQuotient(__int128{2} * step * minorDelta + steps,
                                                          __int128{2} * steps));
    const int64_t pixelX = xMajor ? major : minor;
    const int64_t pixelY = xMajor ? minor : major;
    if (thin) {
      const bool gap = pen.Style == psDash && (dashSteps_ + step) % 24 >= 18;
      Paint(pixelX, pixelY, gap ? brush.Color.Pixel() : pen.Color.Pixel(), painted);
      continue;
    }
    for (int64_t stampY = pixelY - before; stampY <= pixelY + after; ++stampY) {
      for (int64_t stampX = pixelX - before; stampX <= pixelX + after; ++stampX) {
        Paint(stampX, stampY, pen.Color.Pixel(), painted);
      }
    }
  }
  // Steps outside the bitmap count too, so the dash phase does not depend on clipping.
  dashSteps_ += steps;
  penPos_ = {x, y};
  return painted;
}

void ReferenceCanvas::Paint(int64_t x, int64_t y, uint32_t pixel, TRect& painted) {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return;
  pixels_[size_t(y) * size_t(width_) + size_t(x)] = pixel;
  const int32_t left = int32_t(x);
  const int32_t top = int32_t(y);
  // An empty rectangle means nothing is painted yet; Right and Bottom are exclusive, hence the +
  // 1.
  if (painted.IsEmpty()) {
    painted = Rect(left, top, left + 1, top + 1);
    return;
  }
  painted.Left = std::min(painted.Left, left);
  painted.Top = std::min(painted.Top, top);
  painted.Right = std::max(painted.Right, left + 1);
  painted.Bottom = std::max(painted.Bottom, top + 1);
}

}  // namespace canvas::test
