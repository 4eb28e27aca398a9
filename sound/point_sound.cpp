#include "sound/point_sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "plot/geometry.h"
#include "plot/x87_trig.h"

namespace sound {

double FarthestOnPicture(const plot::PlotFrame& frame) {
  const double left = frame.x0;
  const double right = double(frame.W - 1) - frame.x0;
  const double top = frame.y0;
  const double bottom = double(frame.H - 1) - frame.y0;
  return std::hypot(std::max(std::abs(left), std::abs(right)),
                    std::max(std::abs(top), std::abs(bottom)));
}

PointSound SoundOfPoint(const plot::PlotFrame& frame, double a, double t) {
  PointSound sound;
  const plot::PixelPoint point = plot::SpiralPoint(frame, a, t);
  sound.onPicture = point.x >= 0 && point.x < frame.W && point.y >= 0 && point.y < frame.H;
  if (sound.onPicture) {
    const double distance =
        std::max(1.0, std::hypot(double(point.x - frame.x0), double(point.y - frame.y0)));
    const double farthest = FarthestOnPicture(frame);
    const double share = farthest > 1.0 ? std::log(distance) / std::log(farthest) : 0.0;
    sound.frequency = LowestHz * std::pow(HighestHz / LowestHz, std::clamp(share, 0.0, 1.0));
  }
  // The point lies at angle t from the origin for a positive a, opposite
  // it for a negative one; by the same sine and cosine that place the
  // picture's point.
  const double side = a < 0 ? -1.0 : 1.0;
  const plot::SineCosine angle = plot::X87SineCosine(t);
  sound.pan = std::clamp(side * plot::ToDouble(angle.cosine), -1.0, 1.0);
  sound.belowAxis = side * plot::ToDouble(angle.sine) < 0;
  const double turns = std::floor(t / (2 * std::numbers::pi));
  sound.turns = std::isfinite(turns) ? int64_t(std::clamp(turns, -9e18, 9e18)) : 0;
  return sound;
}

}  // namespace sound
