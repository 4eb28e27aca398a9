#include "program/explored_point.h"

#include <cmath>
#include <cstdio>

#include "plot/constants.h"
#include "plot/extended.h"
#include "plot/geometry.h"
#include "program/picture_description.h"
#include "sound/point_sound.h"

namespace program {
namespace {

// A number rounded to two decimals and said with as many as it needs, as
// the picture's description says numbers.
std::string SpokenNumber(double value) {
  char digits[400];
  std::snprintf(digits, sizeof digits, "%.2f", value);
  std::string number = digits;
  if (!std::isfinite(value)) return number;
  // Two decimals after the mark the C library's locale writes, a point
  // or a comma: the description's own way of writing turns it into a comma.
  number[number.size() - 3] = '.';
  number.erase(number.find_last_not_of('0') + 1);
  if (number.back() == '.') number.pop_back();
  if (number == "-0") number = "0";
  return CzechNumber(number);
}

// The distance the picture's point is placed by: k = a ÷ (π′·t ÷ 180).
double Radius(double a, double t) {
  const plot::Extended p = (plot::PiApprox * t) / plot::DegreesFactor;
  return plot::ToDouble(plot::Fabs(a / p));
}

}  // namespace

ExploredPoint ExplorePoint(const plot::PlotFrame& frame, double a, double t) {
  const plot::PixelPoint pixel = plot::SpiralPoint(frame, a, t);
  const sound::PointSound sound = sound::SoundOfPoint(frame, a, t);
  return {.angle = t,
          .radius = Radius(a, t),
          .turns = sound.turns,
          .x = int64_t(pixel.x) - frame.x0,
          .y = int64_t(frame.y0) - pixel.y,
          .onPicture = sound.onPicture};
}

std::string PointSentence(const ExploredPoint& point) {
  std::string sentence = "fi " + SpokenNumber(point.angle * plot::AngleDivisor) + ", " +
                         SpokenNumber(point.angle) + " rad, r " + SpokenNumber(point.radius) +
                         " px, celých otáček " + std::to_string(point.turns) + ", x " +
                         std::to_string(point.x) + ", y " + std::to_string(point.y);
  if (!point.onPicture) sentence += ", mimo obrázek";
  return sentence;
}

sound::Synthesizer::Samples PointSoundSamples(const plot::PlotFrame& frame, double a, double t) {
  sound::Synthesizer synthesizer(sound::SoundOfPoint(frame, a, t));
  sound::Synthesizer::Samples samples;
  synthesizer.Hold(PointSoundMilliseconds * sound::SampleRate / 1000, samples);
  sound::FadeOutEnd(samples);
  return samples;
}

}  // namespace program
