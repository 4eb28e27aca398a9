#pragma once

#include <algorithm>
#include <cstdint>

#include "canvas/rect.h"

namespace canvas {

// Collects the bounding rectangle of the pixels a drawing operation paints,
// for OnChange.
class ChangedArea {
 public:
  void Include(TPoint pixel) {
    left_ = std::min(left_, pixel.X);
    top_ = std::min(top_, pixel.Y);
    right_ = std::max(right_, int64_t{pixel.X} + 1);
    bottom_ = std::max(bottom_, int64_t{pixel.Y} + 1);
  }

  // A rectangle already bounded, as OnChange reports it; an empty one
  // adds nothing.
  void Include(const TRect& rect) {
    if (rect.IsEmpty()) return;
    Include(TPoint{rect.Left, rect.Top});
    Include(TPoint{rect.Right - 1, rect.Bottom - 1});
  }

  // Empty when nothing was included. Everything included lies inside the
  // bitmap, so the edges fit in 32 bits.
  TRect Bounds() const {
    if (right_ <= left_) return {};
    return Rect(left_, top_, static_cast<int32_t>(right_), static_cast<int32_t>(bottom_));
  }

 private:
  int32_t left_ = INT32_MAX;
  int32_t top_ = INT32_MAX;
  int64_t right_ = INT64_MIN;
  int64_t bottom_ = INT64_MIN;
};

}  // namespace canvas
