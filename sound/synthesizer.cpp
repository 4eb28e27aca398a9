#include "sound/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sound {
namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
constexpr double RampStep = 1.0 / (Synthesizer::RampSeconds * SampleRate);
constexpr int64_t ClickSamples = int64_t(Synthesizer::ClickSeconds * SampleRate);

double Toward(double value, double target) {
  return value < target ? std::min(target, value + RampStep) : std::max(target, value - RampStep);
}

}  // namespace

double PanAngle(double pan) { return (std::clamp(pan, -1.0, 1.0) + 1) * std::numbers::pi / 4; }

Synthesizer::Synthesizer(const PointSound& start) : now_(start) {}

void Synthesizer::MoveTo(const PointSound& to, int64_t samples, Samples& out) {
  // Off the picture the tone fades out at the pitch it had; back on, it
  // fades in at the point's own.
  const double toPitch = std::log(to.onPicture ? to.frequency : now_.frequency);
  const double fromPitch = now_.onPicture ? std::log(now_.frequency) : toPitch;
  const double steps = double(std::max<int64_t>(samples, 1));
  // The pitch glides by a constant ratio a sample, and the pan's angle by
  // a constant turn, the channels' gains rotated through it: a multiply or
  // two a sample rather than an exponential, a sine and a cosine.
  const double ratio = std::exp((toPitch - fromPitch) / steps);
  double frequency = std::exp(fromPitch);
  const double fromAngle = PanAngle(now_.pan);
  const double turn = (PanAngle(to.pan) - fromAngle) / steps;
  const double turnCos = std::cos(turn);
  const double turnSin = std::sin(turn);
  ChannelGains gains{std::cos(fromAngle), std::sin(fromAngle)};
  out.reserve(out.size() + 2 * size_t(std::max<int64_t>(samples, 0)));
  for (int64_t i = 1; i <= samples; ++i) {
    toneGain_ = Toward(toneGain_, to.onPicture ? 1.0 : 0.0);
    rustleGain_ = Toward(rustleGain_, to.belowAxis ? 1.0 : 0.0);
    frequency *= ratio;
    gains = {gains.left * turnCos - gains.right * turnSin,
             gains.right * turnCos + gains.left * turnSin};
    Sample(frequency, gains, out);
  }
  // The turn clicks when the point has come round, at the next sample.
  if (to.turns != now_.turns) clickDue_ = true;
  now_ = to;
  now_.frequency = std::exp(toPitch);
}

PointSound Synthesizer::Partway(const PointSound& to, double share) const {
  PointSound between = to;
  between.turns = now_.turns;
  const double toPitch = std::log(to.onPicture ? to.frequency : now_.frequency);
  const double fromPitch = now_.onPicture ? std::log(now_.frequency) : toPitch;
  between.frequency = std::exp(fromPitch + share * (toPitch - fromPitch));
  between.pan = now_.pan + share * (to.pan - now_.pan);
  return between;
}

void Synthesizer::FadeOut(int64_t samples, Samples& out) {
  PointSound silent = now_;
  silent.onPicture = false;
  silent.belowAxis = false;
  MoveTo(silent, samples, out);
}

void FadeOutEnd(Synthesizer::Samples& samples) {
  const size_t pairs = samples.size() / 2;
  const size_t fade = std::min(pairs, size_t(Synthesizer::RampSeconds * SampleRate));
  for (size_t i = 0; i < fade; ++i) {
    // The level falls by one step a pair, to none at the last.
    const auto level = float(double(i) / double(fade));
    samples[2 * (pairs - 1 - i)] *= level;
    samples[2 * (pairs - 1 - i) + 1] *= level;
  }
}

void Synthesizer::Sample(double frequency, const ChannelGains& gains, Samples& out) {
  phase_ += TwoPi * frequency / SampleRate;
  if (phase_ >= TwoPi) phase_ -= TwoPi;
  // The octave from the same sine and cosine: sin 2φ = 2 sin φ cos φ.
  const double sine = std::sin(phase_);
  const double cosine = std::cos(phase_);
  const double tone = toneGain_ * ToneLevel * sine * (1 + OvertoneLevel * 2 * cosine);

  // White noise through a one-pole low-pass: a rustle well under the tone.
  noise_ = noise_ * 1664525u + 1013904223u;
  const double white = double(noise_) / 2147483648.0 - 1.0;
  rustle_ += 0.05 * (white - rustle_);
  const double rustle = rustleGain_ * RustleLevel * rustle_ * 4;

  if (clickDue_) {
    clickDue_ = false;
    clickSample_ = 0;
  }
  double click = 0.0;
  if (clickSample_ >= 0) {
    // A burst of ClickHz under one raised-cosine arch.
    const double x = double(clickSample_) / double(ClickSamples);
    click = ClickLevel * 0.5 * (1 - std::cos(TwoPi * x)) *
            std::sin(TwoPi * ClickHz * double(clickSample_) / SampleRate);
    if (++clickSample_ >= ClickSamples) clickSample_ = -1;
  }

  out.push_back(float(tone * gains.left + rustle + click));
  out.push_back(float(tone * gains.right + rustle + click));
}

}  // namespace sound
