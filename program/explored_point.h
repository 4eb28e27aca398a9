#pragma once

#include <cstdint>
#include <string>

#include "plot/plot_frame.h"
#include "sound/synthesizer.h"

namespace program {

// What exploring the curve tells of one of its points: the numbers a
// student asks for, as the picture and its sound have them.
struct ExploredPoint {
  double angle = 0;   // the parameter t, in radians
  double radius = 0;  // r = |a·180 ÷ (π′·t)|, the point's distance from the origin in pixels
  int64_t turns = 0;  // full turns since t = 0, as the trace's turn clicks count them
  int64_t x = 0;      // the picture's pixel, to the right of the origin
  int64_t y = 0;      // and above it
  bool onPicture = false;
};

// The spiral's point at parameter t with coefficient a, on a picture with
// this frame.
ExploredPoint ExplorePoint(const plot::PlotFrame& frame, double a, double t);

// The point said in one short sentence for a screen reader: the angle as
// the field takes it and in radians, r, the turns, where it lies from the
// origin and, when so, that it is off the picture. Numbers with a decimal
// comma and at most two decimals.
std::string PointSentence(const ExploredPoint& point);

// How long a point explored sounds.
inline constexpr int64_t PointSoundMilliseconds = 150;

// The point's sound as the trace makes it there (pitch by its distance,
// stereo by its direction), held for PointSoundMilliseconds, faded in and
// out: stereo pairs for the trace's sound to play.
sound::Synthesizer::Samples PointSoundSamples(const plot::PlotFrame& frame, double a, double t);

}  // namespace program
