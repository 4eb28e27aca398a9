#pragma once

#include <cstdint>

#include "canvas/rect.h"

namespace canvas {

// A segment described the way Bresenham walks it: one pixel per step along
// the major axis (the axis the segment covers more of; x when both are equal,
// so a 45° line is drawn one pixel per column), with the minor coordinate of
// every step given by a closed formula. Because any step can be computed
// directly, clipping can jump straight to the first visible pixel and the
// clipped line lights exactly the pixels of the unclipped one.
//
// Step i (0 <= i <= Steps) lies at
//   major = MajorStart + MajorDirection * i
//   minor = MinorStart + floor((2 * i * MinorDelta + Steps) / (2 * Steps))
// that is, the ideal minor coordinate rounded to the nearest pixel, with
// exact halves going to the larger minor coordinate (down the screen for an
// x-major line, right for a y-major one). The halves go the same way on the
// screen whichever end the segment starts from, so a segment and its reverse
// step through the same pixels.
//
// Int32 end points give Steps and MinorDelta of up to 33 bits, so the formula
// is evaluated in 128 bits.
struct SteppedLine {
  bool XMajor = true;
  int64_t MajorStart = 0;
  int64_t MajorDirection = 1;  // +1 or -1
  int64_t MinorStart = 0;
  int64_t MinorDelta = 0;  // signed, |MinorDelta| <= Steps
  int64_t Steps = 0;       // 0 for a zero-length segment

  static SteppedLine Between(TPoint from, TPoint to);

  // The same pixels, walked from whichever end has the smaller major
  // coordinate.
  SteppedLine Ascending() const;

  int64_t MajorAt(int64_t step) const { return MajorStart + MajorDirection * step; }
  int64_t MajorEnd() const { return MajorAt(Steps); }
  int64_t MinorEnd() const { return MinorStart + MinorDelta; }

  // The pixel at a major and minor coordinate; only for pixels known to lie
  // inside the bitmap, whose coordinates fit in 32 bits.
  TPoint PointAt(int64_t major, int64_t minor) const {
    const auto along = static_cast<int32_t>(major);
    const auto across = static_cast<int32_t>(minor);
    return XMajor ? TPoint{along, across} : TPoint{across, along};
  }
};

// Evaluates the closed formula at any step, then follows the minor
// coordinate from step to step with the Bresenham error term, which is the
// remainder of the formula's division, so walking and computing agree pixel
// for pixel.
class MinorWalker {
 public:
  MinorWalker(const SteppedLine& line, int64_t step);

  int64_t Step() const { return step_; }
  int64_t Minor() const { return minor_; }

  void Advance() {
    ++step_;
    remainder_ += twiceMinorDelta_;
    if (remainder_ >= twiceSteps_) {
      remainder_ -= twiceSteps_;
      ++minor_;
    } else if (remainder_ < 0) {
      remainder_ += twiceSteps_;
      --minor_;
    }
  }

 private:
  int64_t step_;
  int64_t minor_;
  int64_t remainder_;  // (2 * step * MinorDelta + Steps) mod (2 * Steps)
  int64_t twiceSteps_;
  int64_t twiceMinorDelta_;
};

}  // namespace canvas
