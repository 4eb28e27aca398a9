#include "plot/quick_spiral_point.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "plot/constants.h"
#include "plot/extended.h"

namespace plot {
namespace {

// Beyond these the quick way stands aside: a radius this large is far out
// of any picture (and near saturation), and the x87's reduction of the
// angle by its 66-bit π drifts from the exact one in proportion to it.
constexpr double LargestAngle = 0x1p20;
constexpr double LargestRadius = 0x1p30;

// How far the doubles may stray from the extended result, generously: the
// doubles' own rounding (a few parts in 2^52 of the radius, the library's
// sine and cosine within an ulp) and the extended result's, whose sine and
// cosine stray from the exact ones by up to |t|·2^-66 through the x87's
// shorter π. Each is bounded here many times over.
double ErrorBound(double radius, double t) {
  return std::fabs(radius) * (0x1p-40 + std::fabs(t) * 0x1p-60) + 0x1p-40;
}

// trunc(value) when no value within `error` of it truncates otherwise.
std::optional<int64_t> SureTrunc(double value, double error) {
  if (std::fabs(value - std::round(value)) <= error) return std::nullopt;
  return static_cast<int64_t>(std::trunc(value));
}

std::optional<int32_t> InPixelRange(int64_t value) {
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace

std::optional<PixelPoint> QuickSpiralPoint(const PlotFrame& frame, double a, double t) {
  static const double pi = ToDouble(PiApprox);
  if (!(std::fabs(t) <= LargestAngle) || t == 0) return std::nullopt;
  const double radius = a / ((pi * t) / DegreesFactor);
  // Also a NaN or an infinite coefficient.
  if (!(std::fabs(radius) <= LargestRadius)) return std::nullopt;
  const double error = ErrorBound(radius, t);
  const std::optional<int64_t> across = SureTrunc(std::cos(t) * radius, error);
  const std::optional<int64_t> up = SureTrunc(std::sin(t) * radius, error);
  if (!across || !up) return std::nullopt;
  const std::optional<int32_t> x = InPixelRange(int64_t{frame.x0} + *across);
  const std::optional<int32_t> y = InPixelRange(int64_t{frame.y0} - *up);
  if (!x || !y) return std::nullopt;
  return PixelPoint{*x, *y};
}

}  // namespace plot
