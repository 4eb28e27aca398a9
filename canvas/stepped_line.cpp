/*
 * Turns two end points into steps along the longer axis and finds the minor coordinate at any
 * step, so a walk can begin mid-segment and continue by additions alone.
 */
#include "canvas/stepped_line.h"

#include "canvas/clip.h"

namespace canvas {

SteppedLine SteppedLine::Between(TPoint from, TPoint to) {
  // Widened before subtracting, since the difference of two int32 values can need 33 bits.
  int64_t deltaX = int64_t{to.X} - from.X;
  int64_t deltaY = int64_t{to.Y} - from.Y;
  SteppedLine line;
  line.XMajor = (deltaX < 0 ? -deltaX : deltaX) >= (deltaY < 0 ? -deltaY : deltaY);
  int64_t majorDelta = line.XMajor ? deltaX : deltaY;
  line.MajorStart = line.XMajor ? from.X : from.Y;
  line.MinorStart = line.XMajor ? from.Y : from.X;
  line.MinorDelta = line.XMajor ? deltaY : deltaX;
  line.MajorDirection = majorDelta < 0 ? -1 : 1;
  line.Steps = majorDelta < 0 ? -majorDelta : majorDelta;
  return line;
}

SteppedLine SteppedLine::Ascending() const {
  if (MajorDirection > 0) return *this;
  SteppedLine reversed = *this;
  reversed.MajorStart = MajorEnd();
  reversed.MinorStart = MinorEnd();
  // Counting from the other end shifts the formula by exactly MinorDelta, a whole number, so
  // halves still round the same way.
  reversed.MinorDelta = -MinorDelta;
  reversed.MajorDirection = 1;
  return reversed;
}

MinorWalker::MinorWalker(const SteppedLine& line, int64_t step)
    : step_(step),
      minor_(line.MinorStart),
      remainder_(line.Steps),
      twiceSteps_(2 * line.Steps),
      twiceMinorDelta_(2 * line.MinorDelta) {
  // Step 0 needs no division; short segments inside the bitmap always start
  // there.
  if (step == 0 || line.Steps == 0) return;
  __int128 numerator = __int128{2} * step * line.MinorDelta + line.Steps;
  __int128 quotient = FloorDivide(numerator, twiceSteps_);
  minor_ += static_cast<int64_t>(quotient);
  // Flooring keeps this in [0, 2 * Steps), which Advance relies on: Steps 4, MinorDelta -1, step 3
  // give numerator -2, quotient -1, remainder 6.
  remainder_ = static_cast<int64_t>(numerator - quotient * twiceSteps_);
}

}  // namespace canvas
