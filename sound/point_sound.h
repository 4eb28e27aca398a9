#pragma once

#include <cstdint>

#include "plot/plot_frame.h"

namespace sound {

// The range the pitch moves in: four octaves, the lowest for a point one
// pixel from the origin (or on it), the highest for the farthest a point
// can be while still on the picture.
inline constexpr double LowestHz = 110.0;
inline constexpr double HighestHz = 1760.0;

// What the spiral's point sounds like where it stands.
struct PointSound {
  // Hz: LowestHz · (HighestHz / LowestHz) ^ (ln d / ln dMax) for the point
  // d pixels from the origin (d at least 1), dMax the distance from the
  // origin to the picture's farthest pixel: equal ratios of distance are
  // equal intervals.
  double frequency = LowestHz;
  // −1 all left to +1 all right: the cosine of the point's direction from
  // the origin, exact rather than from the pixel, so a turn close to the
  // origin sweeps as one far out does.
  double pan = 0.0;
  bool onPicture = false;
  bool belowAxis = false;
  // Full turns the point has made since t = 0: a new one clicks.
  int64_t turns = 0;
};

// The sound of the point at parameter t with coefficient a, on a picture
// with this frame.
PointSound SoundOfPoint(const plot::PlotFrame& frame, double a, double t);

// The distance from the origin to the picture's farthest pixel, in pixels.
double FarthestOnPicture(const plot::PlotFrame& frame);

}  // namespace sound
