#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <thread>

#include "plot/constants.h"
#include "sound/point_sound.h"
#include "sound/synthesizer.h"
#include "sound/trace_follower.h"
#include "sound/trace_sound.h"

namespace {

constexpr double Pi = std::numbers::pi;
// The window's picture.
const plot::PlotFrame Frame(561, 577);

// The coefficient that puts the point at t = 2π (straight right of the
// origin) `pixels` from it: k = a ÷ p with p = π·t ÷ 180.
double CoefficientForDistance(int pixels) { return (pixels + 0.5) * Pi * 2 * Pi / 180; }

double FrequencyAt(int pixels) {
  return sound::SoundOfPoint(Frame, CoefficientForDistance(pixels), 2 * Pi).frequency;
}

TEST(PointSound, EqualRatiosOfDistanceAreEqualIntervalsOverFourOctaves) {
  const double octaveOfDistance = FrequencyAt(200) / FrequencyAt(100);
  EXPECT_NEAR(FrequencyAt(400) / FrequencyAt(200), octaveOfDistance, 1e-9);
  EXPECT_NEAR(FrequencyAt(50) * octaveOfDistance, FrequencyAt(100), 1e-9);
  // Four octaves from one pixel to the farthest one (440 right, 338 up).
  EXPECT_NEAR(octaveOfDistance, std::pow(16.0, std::log(2.0) / std::log(std::hypot(440, 338))),
              1e-12);
  EXPECT_DOUBLE_EQ(FrequencyAt(1), sound::LowestHz);
  EXPECT_DOUBLE_EQ(FrequencyAt(0), sound::LowestHz);
  // Farther than any pixel of the picture to the right: off it, silent.
  EXPECT_TRUE(sound::SoundOfPoint(Frame, CoefficientForDistance(440), 2 * Pi).onPicture);
  EXPECT_FALSE(sound::SoundOfPoint(Frame, CoefficientForDistance(441), 2 * Pi).onPicture);
  EXPECT_LE(sound::SoundOfPoint(Frame, CoefficientForDistance(440), 2 * Pi).frequency,
            sound::HighestHz);
}

struct DirectionCase {
  double a;
  double t;
  double pan;
  bool belowAxis;
  int64_t turns;
};

TEST(PointSound, PansByTheDirectionFromTheOriginAndCountsTurns) {
  // A negative a puts the point opposite its angle.
  const DirectionCase cases[] = {
      {5, 2 * Pi, 1, false, 1},           {5, 3 * Pi, -1, false, 1},
      {5, 3.5 * Pi, 0, false, 1},         {5, 4.5 * Pi + 0.3, 0, true, 2},
      {-5, 2 * Pi, -1, false, 1},         {-5, 4.5 * Pi + 0.3, 0, false, 2},
      {5, plot::StartAngle, 1, false, 0}, {5, 12 * Pi + 0.5, 1, false, 6},
  };
  for (const DirectionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "a " << c.a << ", t " << c.t);
    const sound::PointSound point = sound::SoundOfPoint(Frame, c.a, c.t);
    EXPECT_NEAR(point.pan, std::copysign(1.0, c.a) * std::cos(c.t), 1e-9);
    EXPECT_NEAR(point.pan, c.pan, 0.5);
    EXPECT_EQ(point.turns, c.turns);
  }
  EXPECT_TRUE(sound::SoundOfPoint(Frame, 5, 1.5 * Pi).belowAxis);
  EXPECT_FALSE(sound::SoundOfPoint(Frame, 5, 0.5 * Pi).belowAxis);
  EXPECT_FALSE(sound::SoundOfPoint(Frame, -5, 1.5 * Pi).belowAxis);
  EXPECT_TRUE(sound::SoundOfPoint(Frame, -5, 0.5 * Pi).belowAxis);
}

sound::PointSound On(double frequency, double pan, int64_t turns = 0) {
  return {
      .frequency = frequency, .pan = pan, .onPicture = true, .belowAxis = false, .turns = turns};
}

double LargestStep(const sound::Synthesizer::Samples& samples) {
  double largest = 0;
  for (size_t i = 2; i < samples.size(); ++i)
    largest = std::max(largest, double(std::abs(samples[i] - samples[i - 2])));
  return largest;
}

// A sample may move no further than the tone at the top of the range does
// in one sample: no jump, so no click where pitch, pan or level change.
TEST(Synthesizer, GlidesAndFadesWithoutJumps) {
  const double bound = sound::Synthesizer::ToneLevel * (1 + 2 * sound::Synthesizer::OvertoneLevel) *
                       2 * Pi * sound::HighestHz / sound::SampleRate;
  sound::Synthesizer synthesizer(On(sound::LowestHz, 1));
  sound::Synthesizer::Samples samples;
  synthesizer.MoveTo(On(sound::LowestHz, 1), 4800, samples);  // fades in
  synthesizer.MoveTo(On(sound::HighestHz, -1), 48, samples);  // four octaves in a tick
  synthesizer.MoveTo(On(sound::LowestHz, 1), 48, samples);
  sound::PointSound off = On(900, 0);
  off.onPicture = false;
  synthesizer.MoveTo(off, 48, samples);  // off the picture
  synthesizer.MoveTo(On(1500, 0), 4800, samples);
  EXPECT_LE(LargestStep(samples), bound);
  const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
  EXPECT_GT(*low, -0.6f);
  EXPECT_LT(*high, 0.6f);
}

// Only a completed turn clicks, once, on the sample after the tick.
TEST(Synthesizer, ClicksOnceAtACompletedTurn) {
  const auto highBand = [](const sound::Synthesizer::Samples& samples, size_t from) {
    double sum = 0;  // the second difference of the left channel
    for (size_t i = from + 4; i < std::min(samples.size(), from + 4 * 96); i += 2)
      sum += std::abs(samples[i] - 2 * samples[i - 2] + samples[i - 4]);
    return sum;
  };
  sound::Synthesizer synthesizer(On(440, 0));
  sound::Synthesizer::Samples samples;
  synthesizer.MoveTo(On(440, 0), 4800, samples);
  const size_t beforeTurn = samples.size();
  synthesizer.MoveTo(On(440, 0), 480, samples);
  const size_t turn = samples.size();
  synthesizer.MoveTo(On(440, 0, 1), 480, samples);
  synthesizer.MoveTo(On(440, 0, 1), 480, samples);
  EXPECT_GT(highBand(samples, turn + 480 * 2), 20 * highBand(samples, beforeTurn));
  EXPECT_LT(highBand(samples, turn + 960 * 2), 2 * highBand(samples, beforeTurn));
}

std::string Riff(const std::string& wav, size_t at) { return wav.substr(at, 4); }
uint32_t Word(const std::string& wav, size_t at) {
  uint32_t value = 0;
  std::memcpy(&value, wav.data() + at, 4);
  return value;
}

TEST(TraceWav, LastsTheTraceOrWhatIsAskedAndLeavesTheTraceAsItWas) {
  trace::SpiralTrace road(plot::StartAngle);
  road.TargetAngle = 30;
  road.CoefficientA = 5;
  const std::string natural = sound::TraceWav(road, Frame, std::nullopt);
  EXPECT_EQ(Riff(natural, 0), "RIFF");
  EXPECT_EQ(Riff(natural, 8), "WAVE");
  // 2991 ticks, a millisecond each; four bytes a sample pair.
  EXPECT_EQ(Word(natural, 40), 2991u * 48 * 4);
  EXPECT_EQ(road.CurrentAngle, plot::StartAngle);
  EXPECT_TRUE(road.Tracing());

  EXPECT_EQ(Word(sound::TraceWav(road, Frame, 7500), 40), 7500u * 48 * 4);
  // Nothing to trace: the point's sound for a second.
  trace::SpiralTrace still(plot::StartAngle);
  EXPECT_EQ(Word(sound::TraceWav(still, Frame, std::nullopt), 40),
            uint32_t(sound::StillMilliseconds) * 48 * 4);
}

// The window's trace, told tick by tick: each tick sounds a millisecond
// after the one before, the last one's sound fades out, and then the
// sound has ended.
TEST(TraceFollower, SoundsEachTickAMillisecondAfterTheOneBeforeThenEnds) {
  trace::SpiralTrace road(plot::StartAngle);
  road.TargetAngle = 0.2;  // eleven ticks
  road.CoefficientA = 5;
  sound::TraceFollower follower;
  follower.Start(Frame, road);
  sound::Synthesizer::Samples samples;
  // Until the first tick comes, the point's sound holds.
  ASSERT_TRUE(follower.Render(100, samples));
  EXPECT_EQ(samples.size(), 200u);
  int ticks = 0;
  while (road.Tracing()) {
    road.Advance();
    follower.Follow(road);
    ++ticks;
  }
  follower.Finish();
  while (follower.Render(96, samples)) {
  }
  const auto pairs = int64_t(samples.size() / 2);
  EXPECT_EQ(ticks, 11);
  // The first 100 samples held, waiting for the first tick; then the
  // ticks a millisecond apart, and the 5 ms fade.
  EXPECT_EQ(pairs, 100 + 11 * 48 + 240);
  EXPECT_FALSE(follower.Render(96, samples));
}

// The sound thread renders while the window's thread starts, ticks,
// stops and replays: run under the sanitizers, nothing may race.
TEST(TraceFollower, TheSoundThreadRendersWhileTheWindowTicks) {
  sound::TraceFollower follower;
  std::atomic<bool> done{false};
  std::thread soundThread([&] {
    sound::Synthesizer::Samples samples;
    while (!done) {
      samples.clear();
      follower.Render(240, samples);
    }
  });
  for (int round = 0; round < 20; ++round) {
    trace::SpiralTrace road(plot::StartAngle);
    road.TargetAngle = 3;
    road.CoefficientA = round % 2 == 0 ? 5 : -5;
    follower.Start(Frame, road);
    for (int tick = 0; tick < 100 && road.Tracing(); ++tick) {
      road.Advance();
      follower.Follow(road);
    }
    if (round % 3 == 0) follower.Stop();
    if (round % 3 == 1) follower.Finish();
    if (round % 3 == 2) follower.Replay(sound::Synthesizer::Samples(960, 0.1f));
  }
  done = true;
  soundThread.join();
}

}  // namespace
