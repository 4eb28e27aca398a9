#pragma once

#include <algorithm>
#include <cstdint>

#include "vcl/canvas.h"

namespace vcl {

// Collects the bounding rectangle of the pixels a drawing operation paints,
// for OnChange.
class ChangedArea {
 public:
  // Adds the pixels from (left, top) to (right, bottom), all included.
  void Include(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    left_ = std::min(left_, left);
    top_ = std::min(top_, top);
    right_ = std::max(right_, right + 1);
    bottom_ = std::max(bottom_, bottom + 1);
  }

  // Empty when nothing was included. Everything included lies inside the
  // bitmap, so the edges fit in 32 bits.
  TRect Bounds() const {
    if (right_ <= left_) return {};
    return Rect(static_cast<int32_t>(left_), static_cast<int32_t>(top_),
                static_cast<int32_t>(right_), static_cast<int32_t>(bottom_));
  }

 private:
  int64_t left_ = INT64_MAX;
  int64_t top_ = INT64_MAX;
  int64_t right_ = INT64_MIN;
  int64_t bottom_ = INT64_MIN;
};

}  // namespace vcl
