#pragma once

#include <cstdint>

#include "plot/extended.h"
#include "plot/pixel_point.h"
#include "plot/plot_frame.h"
#include "plot/segment.h"

namespace plot {

// Height of the asymptote above the origin, in pixels:
// trunc((a ÷ π′) × 180), saturated to the 32-bit range.
int32_t AsymptoteOffset(double a);

// The spiral's point for parameter t (radians) and coefficient a:
// p = π′·t ÷ 180, k = a ÷ p, x = x0 + trunc(cos t · k), y = y0 − trunc(sin t · k).
// Coordinates beyond the 32-bit range saturate instead of wrapping, so a far
// point stays far. A coordinate that is not a number (t = 0 gives 0·∞ for
// sin t · k) becomes INT32_MIN: as far off the top left as a pixel can be,
// never inside a picture.
PixelPoint SpiralPoint(const PlotFrame& frame, double a, double t);

// Whether the point for t, and for every t beyond it, is the origin itself:
// there a ÷ p is under one pixel, it only shrinks as t grows, and both
// coordinates truncate to nothing.
bool SpiralRestsAtOrigin(double a, double t);

// The two axes, each to be drawn from its first point to its second.
Segment HorizontalAxis(const PlotFrame& frame);
Segment VerticalAxis(const PlotFrame& frame);

// The asymptote at height AsymptoteOffset(a), across the frame like the
// horizontal axis. Its row is computed exactly and saturated, so a huge
// coefficient puts it far above or below the picture.
Segment AsymptoteSegment(const PlotFrame& frame, double a);

// Rounds an exact pixel position to int32: NaN to INT32_MIN, values beyond
// the range to its nearest end, everything else truncated toward zero.
int32_t SaturatePixel(Extended position);

}  // namespace plot
