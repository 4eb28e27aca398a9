#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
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

// The trace of a road from the start angle, told tick by tick.
struct Road {
  double target;
  double a;
};

trace::SpiralTrace Started(const Road& road) {
  trace::SpiralTrace trace(plot::StartAngle);
  trace.TargetAngle = road.target;
  trace.CoefficientA = road.a;
  return trace;
}

// Tells the follower up to `ticks` more ticks of `trace`.
void Tell(sound::TraceFollower& follower, trace::SpiralTrace& trace, int ticks) {
  for (int tick = 0; tick < ticks && trace.Tracing(); ++tick) {
    trace.Advance();
    follower.Follow(trace);
  }
  if (!trace.Tracing()) follower.Finish();
}

// Renders to the sound's end in calls of `count` pairs; each call appends
// at most `count`.
int64_t RenderToTheEnd(sound::TraceFollower& follower, int64_t count,
                       sound::Synthesizer::Samples& samples) {
  int64_t calls = 0;
  for (size_t before = samples.size(); follower.Render(count, samples);
       before = samples.size(), ++calls) {
    EXPECT_LE(samples.size() - before, 2 * size_t(count)) << "call " << calls;
  }
  return int64_t(samples.size() / 2);
}

TEST(TraceFollower, RendersNoMorePairsThanAskedForEvenWhereTheSoundEnds) {
  for (const int64_t count : {1, 7, 96, 480, 4800}) {
    SCOPED_TRACE(testing::Message() << count << " pairs a call");
    trace::SpiralTrace road = Started({0.2, 5});  // eleven ticks
    sound::TraceFollower follower;
    follower.Start(Frame, road);
    Tell(follower, road, 100);
    sound::Synthesizer::Samples samples;
    // The ticks a millisecond apart, then the 5 ms fade.
    EXPECT_EQ(RenderToTheEnd(follower, count, samples), 11 * 48 + 240);

    follower.Replay(sound::Synthesizer::Samples(2 * 1000, 0.1f));
    samples.clear();
    EXPECT_EQ(RenderToTheEnd(follower, count, samples), 1000);
  }
}

// A sound server stopped for ten seconds: the window's ticks pile up no
// further than MostTicksBehind, and once the server asks again the sound
// is that close behind the picture, not a minute.
TEST(TraceFollower, AStalledSoundRejoinsThePictureAndKeepsFewTicks) {
  trace::SpiralTrace road = Started({1000, 5});
  sound::TraceFollower follower;
  follower.Start(Frame, road);
  sound::Synthesizer::Samples samples;
  follower.Render(480, samples);
  Tell(follower, road, 10000);  // ten seconds of ticks, none rendered
  follower.Finish();
  samples.clear();
  const int64_t pairs = RenderToTheEnd(follower, 480, samples);
  EXPECT_LE(pairs, int64_t(sound::TraceFollower::MostTicksBehind) * 48 + 240 + 480);
  EXPECT_GE(pairs, int64_t(sound::TraceFollower::MostTicksBehind) * 48);
}

// "Přehrát zvukem" mid-trace: the replay is heard, then the trace again
// from where its point has come meanwhile, until its own end.
TEST(TraceFollower, AReplayMidTraceLeavesTheTraceSoundingAfterIt) {
  trace::SpiralTrace road = Started({6.2, 5});
  sound::TraceFollower follower;
  follower.Start(Frame, road);
  Tell(follower, road, 100);
  sound::Synthesizer::Samples samples;
  follower.Render(100 * 48, samples);
  follower.Replay(sound::TraceSamples(Started({1, 5}), Frame, 100));
  Tell(follower, road, 150);  // drawn on while the replay sounds
  samples.clear();
  follower.Render(240 + 100 * 48, samples);  // the trace's fade-out and the replay
  samples.clear();
  Tell(follower, road, 100);
  ASSERT_TRUE(follower.Render(100 * 48, samples));
  const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
  EXPECT_GT(*high - *low, 0.2f) << "the trace is silent after the replay";
  Tell(follower, road, 100000);
  samples.clear();
  EXPECT_GT(RenderToTheEnd(follower, 480, samples), 0);
}

// What the sound ends with: one sample pair may differ from the one
// before by no more than the highest tone moves in a sample (no click),
// and the last pair is silent.
void ExpectEndsWithoutAJump(const sound::Synthesizer::Samples& samples) {
  const double bound = sound::Synthesizer::ToneLevel * (1 + 2 * sound::Synthesizer::OvertoneLevel) *
                       2 * Pi * sound::HighestHz / sound::SampleRate;
  ASSERT_GE(samples.size(), 2u);
  EXPECT_EQ(samples[samples.size() - 2], 0.0f);
  EXPECT_EQ(samples.back(), 0.0f);
  const size_t lastTenMilliseconds = std::min<size_t>(samples.size(), 2 * 480);
  EXPECT_LE(LargestStep(sound::Synthesizer::Samples(samples.end() - ptrdiff_t(lastTenMilliseconds),
                                                    samples.end())),
            bound);
}

TEST(TraceWav, EveryRoadsSoundFadesOutAtItsEnd) {
  // The typical road, the other way round, a long one, one sped up, a
  // still point and a length asked for.
  const struct {
    Road road;
    std::optional<int64_t> milliseconds;
  } cases[] = {
      {{30, 5}, std::nullopt},  {{30, -5}, std::nullopt}, {{100, 5}, std::nullopt},
      {{250, 2}, std::nullopt}, {{0, 5}, std::nullopt},   {{30, 5}, 1234},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "fi " << c.road.target << ", a " << c.road.a);
    ExpectEndsWithoutAJump(sound::TraceSamples(Started(c.road), Frame, c.milliseconds));
  }
  ExpectEndsWithoutAJump(sound::WholeTraceSamples(Started({30, 5}), Frame));
}

// Wherever the window's sound is cut short, it fades out first: the sound
// off or "Nové zadání" mid-trace or mid-replay, a replay or an OK over a
// sounding trace. The roads stay inside a turn, so no turn clicks.
TEST(TraceFollower, WhatIsCutShortFadesOutWithoutAJump) {
  const double bound = sound::Synthesizer::ToneLevel * (1 + 2 * sound::Synthesizer::OvertoneLevel) *
                       2 * Pi * sound::HighestHz / sound::SampleRate;
  const sound::Synthesizer::Samples replay = sound::TraceSamples(Started({3, 5}), Frame, 400);
  ASSERT_EQ(replay.size(), 2u * 400 * 48);
  enum class Cut { StopTrace, StopReplay, ReplayOverTrace, StartOverReplay, StartOverTrace };
  for (const Cut cut : {Cut::StopTrace, Cut::StopReplay, Cut::ReplayOverTrace, Cut::StartOverReplay,
                        Cut::StartOverTrace}) {
    SCOPED_TRACE(testing::Message() << "cut " << int(cut));
    sound::TraceFollower follower;
    trace::SpiralTrace road = Started({3, 5});
    sound::Synthesizer::Samples samples;
    const bool replaying = cut == Cut::StopReplay || cut == Cut::StartOverReplay;
    if (replaying) {
      follower.Replay(replay);
    } else {
      follower.Start(Frame, road);
      Tell(follower, road, 150);
    }
    follower.Render(100 * 48 + 7, samples);  // loud, mid-glide
    trace::SpiralTrace other = Started({3, -5});
    switch (cut) {
      case Cut::StopTrace:
      case Cut::StopReplay:
        follower.Stop();
        break;
      case Cut::ReplayOverTrace:
        follower.Replay(replay);
        break;
      case Cut::StartOverReplay:
      case Cut::StartOverTrace:
        follower.Start(Frame, other);
        Tell(follower, other, 100);
        break;
    }
    const size_t cutAt = samples.size();
    follower.Render(480, samples);
    EXPECT_LE(LargestStep(sound::Synthesizer::Samples(samples.begin() + ptrdiff_t(cutAt) - 4,
                                                      samples.end())),
              bound);
    if (cut == Cut::StopTrace || cut == Cut::StopReplay) {
      RenderToTheEnd(follower, 480, samples);
      ExpectEndsWithoutAJump(samples);
    }
  }
}

// The ticks a trace has from the start angle to its end.
int TicksOf(const Road& road) {
  trace::SpiralTrace trace = Started(road);
  int ticks = 0;
  for (; trace.Tracing(); ++ticks) trace.Advance();
  return ticks;
}

// A trace drawn at another speed sounds the pitch track the sound file
// has at that speed: each tick 1/speed of a millisecond after the one
// before, its glide spread over the whole of that time, not a
// millisecond's glide and then a held tone.
TEST(TraceFollower, AtEachSpeedSoundsTheSamePitchTrackInItsOwnTime) {
  const Road road{1, 5};
  const int ticks = TicksOf(road);
  for (const double speed : {0.25, 0.5, 1.0, 2.0, 4.0}) {
    SCOPED_TRACE(testing::Message() << "speed " << speed);
    const auto tickPairs = int64_t(48 / speed);
    const sound::Synthesizer::Samples file =
        sound::TraceSamples(Started(road), Frame, ticks, {}, speed);
    ASSERT_EQ(file.size(), 2 * size_t(ticks * tickPairs));
    sound::TraceFollower follower;
    follower.SetSpeed(speed);
    trace::SpiralTrace trace = Started(road);
    follower.Start(Frame, trace);
    sound::Synthesizer::Samples samples;
    // Each tick told in time, rendered in odd calls so that its glide is
    // made in parts.
    for (int tick = 0; tick < ticks; ++tick) {
      Tell(follower, trace, 1);
      for (int64_t left = tickPairs; left > 0; left -= 7)
        follower.Render(std::min<int64_t>(left, 7), samples);
    }
    EXPECT_EQ(RenderToTheEnd(follower, 7, samples), ticks * tickPairs + 240);
    double largestDifference = 0;  // up to the file's own fade at its end
    for (size_t i = 0; i + 2 * 240 < file.size(); ++i)
      largestDifference = std::max(largestDifference, double(std::abs(file[i] - samples[i])));
    EXPECT_LT(largestDifference, 1e-3);
  }
}

// A window at 4× brings some seventy ticks a display frame: none of them
// is dropped while the sound keeps up, and a stalled sound still rejoins
// the picture from as few milliseconds behind as at 1×.
TEST(TraceFollower, AtFourTimesTheSpeedKeepsAFramesTicksAndRejoinsAfterAStall) {
  const Road road{30, 5};
  const int ticks = TicksOf(road);
  sound::TraceFollower follower;
  follower.SetSpeed(4);
  trace::SpiralTrace trace = Started(road);
  follower.Start(Frame, trace);
  sound::Synthesizer::Samples samples;
  for (int frame = 0; frame < 20; ++frame) {
    Tell(follower, trace, 68);
    follower.Render(68 * 12, samples);
  }
  EXPECT_EQ(samples.size(), 2u * 20 * 68 * 12);
  Tell(follower, trace, ticks);  // the rest while the sound is stalled
  samples.clear();
  const int64_t pairs = RenderToTheEnd(follower, 480, samples);
  const int64_t behind = int64_t(sound::TraceFollower::MostTicksBehind) * 48;
  EXPECT_LE(pairs, behind + 240);
  EXPECT_GE(pairs, behind);
}

// Paused mid-glide, the tone fades out without a click and stays silent
// however long the pause; resumed, it fades in again and sounds every tick
// that was left, as long as they would have sounded unpaused.
TEST(TraceFollower, APausedTraceFadesOutAndResumesWhereItStopped) {
  const double bound = sound::Synthesizer::ToneLevel * (1 + 2 * sound::Synthesizer::OvertoneLevel) *
                       2 * Pi * sound::HighestHz / sound::SampleRate;
  const Road road{3, 5};
  const int ticks = TicksOf(road);
  sound::TraceFollower follower;
  trace::SpiralTrace trace = Started(road);
  follower.Start(Frame, trace);
  Tell(follower, trace, 40);
  sound::Synthesizer::Samples samples;
  follower.Render(30 * 48 + 7, samples);  // loud, mid-glide
  const size_t pausedAt = samples.size();
  follower.Pause();
  follower.Render(240, samples);
  EXPECT_LE(LargestStep(sound::Synthesizer::Samples(samples.begin() + ptrdiff_t(pausedAt) - 4,
                                                    samples.end())),
            bound);
  sound::Synthesizer::Samples silence;
  ASSERT_TRUE(follower.Render(48000, silence));  // a second paused
  EXPECT_EQ(silence, sound::Synthesizer::Samples(2 * 48000, 0.0f));

  follower.Resume();
  const size_t resumedAt = samples.size();
  while (trace.Tracing()) {
    Tell(follower, trace, 1);
    follower.Render(48, samples);
  }
  RenderToTheEnd(follower, 480, samples);
  // Every tick's time, the pause's fade and the end's.
  EXPECT_EQ(samples.size() / 2, size_t(ticks) * 48 + 2 * 240);
  EXPECT_LE(LargestStep(sound::Synthesizer::Samples(samples.begin() + ptrdiff_t(resumedAt) - 4,
                                                    samples.end())),
            bound);
  const auto [low, high] = std::minmax_element(samples.begin() + ptrdiff_t(resumedAt) + 960,
                                               samples.begin() + ptrdiff_t(resumedAt) + 9600);
  EXPECT_GT(*high - *low, 0.2f) << "the trace is silent after the pause";
}

// A sound thread rendering from the follower as long as it lives.
class RenderingThread {
 public:
  explicit RenderingThread(sound::TraceFollower& follower)
      : thread_([this, &follower] {
          sound::Synthesizer::Samples samples;
          while (!done_) {
            samples.clear();
            follower.Render(240, samples);
          }
        }) {}
  ~RenderingThread() {
    done_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// The sound thread renders while the window's thread starts, ticks,
// stops and replays: run under the sanitizers, nothing may race.
TEST(TraceFollower, TheSoundThreadRendersWhileTheWindowTicks) {
  sound::TraceFollower follower;
  const RenderingThread soundThread(follower);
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
}

// The window's thread changes the speed and pauses and resumes while the
// sound thread renders: run under the sanitizers, nothing may race.
TEST(TraceFollower, SpeedAndPauseChangeWhileTheSoundThreadRenders) {
  constexpr double Speeds[] = {0.25, 0.5, 1.0, 2.0, 4.0};
  sound::TraceFollower follower;
  const RenderingThread soundThread(follower);
  for (int round = 0; round < 20; ++round) {
    trace::SpiralTrace road = Started({3, round % 2 == 0 ? 5.0 : -5.0});
    follower.SetSpeed(Speeds[round % 5]);
    follower.Start(Frame, road);
    for (int tick = 0; tick < 100 && road.Tracing(); ++tick) {
      road.Advance();
      follower.Follow(road);
      if (tick == 30) follower.Pause();
      if (tick == 50) follower.SetSpeed(Speeds[(round + 2) % 5]);
      if (tick == 70) follower.Resume();
    }
    if (round % 2 == 0) follower.Pause();
    follower.Finish();
  }
}

}  // namespace
