#include "canvas/clip.h"

#include <algorithm>

namespace canvas {
namespace {

bool Contains(const LineAlignedBox& box, int64_t major, int64_t minor) {
  return box.MajorLow <= major && major <= box.MajorHigh && box.MinorLow <= minor &&
         minor <= box.MinorHigh;
}

// Narrows `range` to the steps whose step index lies in [low, high].
void Intersect(StepRange& range, __int128 low, __int128 high) {
  if (low > range.First)
    range.First = static_cast<int64_t>(std::min<__int128>(low, range.Last + 1));
  if (high < range.Last)
    range.Last = static_cast<int64_t>(std::max<__int128>(high, range.First - 1));
}

void KeepMajorInside(const SteppedLine& line, const LineAlignedBox& box, StepRange& range) {
  if (line.MajorDirection > 0) {
    Intersect(range, box.MajorLow - line.MajorStart, box.MajorHigh - line.MajorStart);
  } else {
    Intersect(range, line.MajorStart - box.MajorHigh, line.MajorStart - box.MajorLow);
  }
}

// minor(i) = MinorStart + floor((2 i d + n) / 2n) stays within
// [MinorStart + below, MinorStart + above] exactly when
//   2n below - n  <=  2 i d  <=  2n above + n - 1,
// which bounds i from both sides once divided by 2d.
void KeepMinorInside(const SteppedLine& line, const LineAlignedBox& box, StepRange& range) {
  int64_t below = box.MinorLow - line.MinorStart;
  int64_t above = box.MinorHigh - line.MinorStart;
  if (line.MinorDelta == 0) {
    if (below > 0 || above < 0) range.Last = range.First - 1;
    return;
  }
  __int128 twiceSteps = __int128{2} * line.Steps;
  __int128 lowest = twiceSteps * below - line.Steps;
  __int128 highest = twiceSteps * above + line.Steps - 1;
  __int128 twiceDelta = __int128{2} * line.MinorDelta;
  if (twiceDelta > 0) {
    Intersect(range, CeilDivide(lowest, twiceDelta), FloorDivide(highest, twiceDelta));
  } else {
    Intersect(range, CeilDivide(-highest, -twiceDelta), FloorDivide(-lowest, -twiceDelta));
  }
}

}  // namespace

std::optional<StepRange> ClipSteps(const SteppedLine& line, StepRange candidates,
                                   const LineAlignedBox& box) {
  if (candidates.First > candidates.Last) return std::nullopt;
  // Both ends inside means every step is: the usual case of a short segment
  // in the middle of the bitmap, settled without a division.
  if (Contains(box, line.MajorStart, line.MinorStart) &&
      Contains(box, line.MajorEnd(), line.MinorEnd())) {
    return candidates;
  }
  StepRange range = candidates;
  KeepMajorInside(line, box, range);
  if (range.First > range.Last) return std::nullopt;
  KeepMinorInside(line, box, range);
  if (range.First > range.Last) return std::nullopt;
  return range;
}

}  // namespace canvas
