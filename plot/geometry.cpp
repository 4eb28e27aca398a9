#include "plot/geometry.h"

#include <cmath>
#include <limits>
#include <optional>

#include "plot/constants.h"
#include "plot/quick_spiral_point.h"
#include "plot/x87_trig.h"

namespace plot {

namespace {

constexpr int32_t PixelMin = std::numeric_limits<int32_t>::min();
constexpr int32_t PixelMax = std::numeric_limits<int32_t>::max();

Extended AsymptoteHeight(double a) { return Trunc((a / PiApprox) * DegreesFactor); }

// k = a ÷ p of the spiral's point, the distance from the origin in pixels.
Extended SpiralRadius(double a, double t) {
  const Extended p = (PiApprox * t) / DegreesFactor;
  return a / p;
}

}  // namespace

int32_t SaturatePixel(Extended position) {
  if (IsNan(position)) return PixelMin;
  if (position >= Extended(PixelMax)) return PixelMax;
  if (position <= Extended(PixelMin)) return PixelMin;
  return ToInt32(position);
}

int32_t AsymptoteOffset(double a) { return SaturatePixel(AsymptoteHeight(a)); }

PixelPoint SpiralPoint(const PlotFrame& frame, double a, double t) {
  if constexpr (!HardwareExtended) {
    if (const std::optional<PixelPoint> quick = QuickSpiralPoint(frame, a, t)) return *quick;
  }
  const Extended k = SpiralRadius(a, t);
  const SineCosine angle = X87SineCosine(t);
  const Extended x = frame.x0 + Trunc(angle.cosine * k);
  const Extended y = frame.y0 - Trunc(angle.sine * k);
  return {SaturatePixel(x), SaturatePixel(y)};
}

// |cos t · k| and |sin t · k| are at most |k|, rounded or not, so a
// radius under one pixel puts the point on the origin; p grows with t and
// the radius can only shrink from there.
bool SpiralRestsAtOrigin(double a, double t) { return t > 0 && Fabs(SpiralRadius(a, t)) < 1; }

Segment HorizontalAxis(const PlotFrame& frame) {
  return {{frame.W - AxisInset, frame.y0}, {AxisInset, frame.y0}};
}

Segment VerticalAxis(const PlotFrame& frame) {
  return {{frame.x0, frame.H - AxisInset}, {frame.x0, AxisInset}};
}

Segment AsymptoteSegment(const PlotFrame& frame, double a) {
  const int32_t row = SaturatePixel(frame.y0 - AsymptoteHeight(a));
  return {{frame.W - AxisInset, row}, {AxisInset, row}};
}

}  // namespace plot
