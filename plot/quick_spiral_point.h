#pragma once

#include <optional>

#include "plot/pixel_point.h"
#include "plot/plot_frame.h"

namespace plot {

// SpiralPoint worked out in doubles, for a machine without the x87: the
// extended arithmetic in software costs tens of times more. The doubles
// differ from the extended values by far less than a millionth of a
// pixel, so wherever neither coordinate lies that close to a whole pixel
// (where truncation would tell them apart) both give the same point.
// Nothing there, and nothing for an angle or a radius beyond the range
// whose error is bounded here: the caller then works in extended.
std::optional<PixelPoint> QuickSpiralPoint(const PlotFrame& frame, double a, double t);

}  // namespace plot
