/*
 * Checks the cursor that walks along a drawn spiral, the sentence it says and the short sound it
 * makes against a second calculation done here. The common measure is the tick: tick n lies n/100
 * radians past the start angle, and the helpers turn a tick into a point, a sentence or another
 * tick. A road advances a trace and then hands its newest angle to the explorer, so ticks have to
 * be taken before a move can reach them.
 */
#include "program/curve_explorer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

#include "plot/constants.h"
#include "trace/spiral_trace.h"

namespace {

using program::ExploreMove;
using enum program::ExploreMove;

// The window's picture: the origin at (120, 338).
constexpr int32_t Width = 561;
constexpr int32_t Height = 577;
const plot::PlotFrame Frame{Width, Height};
constexpr long double PiPrime = 3.141592L;  // the plot's π, as short as the plot has it
constexpr long double Pi = std::numbers::pi_v<long double>;

// The point n ticks into a road, worked out here from the spiral's
// formula alone: t = start + n/100, r = a·180 ÷ (π′·t), the picture's
// pixel x0 + trunc(cos t · r), y0 − trunc(sin t · r).
struct Point {
  long double t;
  // Distance from the origin in pixels, without a sign even when a is negative; the sign has
  // already gone into x and y.
  long double r;
  int64_t x;  // right of the origin
  int64_t y;  // above it
  bool onPicture;
};

Point PointAt(double start, double a, int64_t tick) {
  const long double t = start + tick / 100.0L;
  const long double r = a * 180.0L / (PiPrime * t);
  const auto x = static_cast<int64_t>(std::trunc(std::cos(t) * r));
  const auto y = static_cast<int64_t>(std::trunc(std::sin(t) * r));
  const int64_t column = Frame.x0 + x;
  // Rows count downwards while y counts upwards, hence the minus.
  const int64_t row = Frame.y0 - y;
  return {t, std::fabs(r), x, y, column >= 0 && column < Width && row >= 0 && row < Height};
}

// Two decimals at most, with a decimal comma.
std::string Czech(long double value) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.2Lf", value);
  std::string text = digits;
  // Two decimals are printed in every case, so the point stops the trimming and zeros of the whole
  // part stay: 3000.00 ends as 3000, and 0.10 as 0,1.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  for (char& character : text) {
    if (character == '.') character = ',';
  }
  return text;
}

std::string SentenceAt(double start, double a, int64_t tick) {
  const Point point = PointAt(start, a, tick);
  // Turns count from angle zero, not from the start angle: 30 rad is 4.77 turns and gives 4.
  const auto turns = static_cast<int64_t>(std::floor(point.t / (2 * Pi)));
  return "fi " + Czech(point.t * 100) + ", " + Czech(point.t) + " rad, r " + Czech(point.r) +
         " px, celých otáček " + std::to_string(turns) + ", x " + std::to_string(point.x) + ", y " +
         std::to_string(point.y) + (point.onPicture ? "" : ", mimo obrázek");
}

// The tick whose point lies nearest the angle, within the ticks drawn.
int64_t NearestTick(double start, long double angle, int64_t lastDrawn) {
  // A turn back from 30 rad leads to 23.717 rad, which is 2361.7 ticks past 0.1 and rounds to tick
  // 2362. The clamp keeps a turn beyond either end on the first or last drawn tick.
  const long double tick = std::round((angle - start) * 100);
  return static_cast<int64_t>(std::fmax(0, std::fmin(tick, lastDrawn)));
}

// Zero is the answer both when tick 0 is on the picture and when no drawn tick is; Home is
// expected to go to the first point in either case.
int64_t FirstTickOnPicture(double start, double a, int64_t lastDrawn) {
  for (int64_t tick = 0; tick <= lastDrawn; ++tick) {
    if (PointAt(start, a, tick).onPicture) return tick;
  }
  return 0;
}

// A trace on its way, taking its ticks as the window's timer does.
struct Road {
  trace::SpiralTrace trace{plot::StartAngle};
  program::CurveExplorer explorer;

  Road(double target, double a)
      : explorer(Frame,
                 {.startAngle = plot::StartAngle, .targetAngle = target, .coefficientA = a}) {
    trace.TargetAngle = target;
    trace.CoefficientA = a;
  }
  // The trace stops by itself at its target, so the count is only an upper bound. The explorer
  // gets the newest angle once per call, not after each tick, and has to cope with jumps of
  // hundreds of ticks.
  void Ticks(int64_t ticks) {
    for (int64_t tick = 0; tick < ticks && trace.Tracing(); ++tick) trace.Advance();
    explorer.Follow(trace.CurrentAngle);
  }
  void ToTheEnd() { Ticks(INT64_MAX); }
  void Moves(std::initializer_list<ExploreMove> moves) {
    for (ExploreMove move : moves) explorer.Move(move);
  }
};

void ExpectCursorAt(const Road& road, int64_t tick, const std::string& what) {
  const double a = road.trace.CoefficientA;
  EXPECT_EQ(road.explorer.CursorTick(), tick) << what;
  // Adding the step over and over drifts a little, to 30.00000000000189 after 2990 steps, while
  // PointAt divides the tick once. The tolerance covers that and stays far below one tick.
  EXPECT_NEAR(road.explorer.CursorAngle(), double(PointAt(plot::StartAngle, a, tick).t), 1e-6)
      << what;
  EXPECT_EQ(road.explorer.Sentence(), SentenceAt(plot::StartAngle, a, tick)) << what;
}

TEST(CurveExplorer, KeysMoveTheCursorAlongTheDrawnTraceAndSayWhereItIs) {
  // The typical road, 3000 and 5: the point from 0.1 to 30 in 2990 steps.
  constexpr int64_t Last = 2990;
  const long double turn = 2 * Pi;
  const auto tAt = [](int64_t tick) { return PointAt(plot::StartAngle, 5, tick).t; };
  // At 0.55 rad the point falls in column 564, still outside; at 0.56 rad it is in column 553, row
  // 67, so home is tick 46.
  const int64_t home = FirstTickOnPicture(plot::StartAngle, 5, Last);
  const int64_t turnBack = NearestTick(plot::StartAngle, tAt(Last) - turn, Last);
  const int64_t homeTurn = NearestTick(plot::StartAngle, tAt(home + 11) + turn, Last);
  struct Case {
    const char* what;
    std::initializer_list<ExploreMove> moves;
    int64_t tick;
  };
  const Case cases[] = {
      {"the last point drawn", {}, Last},
      {"one tick back", {TickBack}, Last - 1},
      {"thirty back, one on", {TenTicksBack, TenTicksBack, TenTicksBack, TickForward}, Last - 29},
      {"a turn back", {TurnBack}, turnBack},
      {"two turns back",
       {TurnBack, TurnBack},
       NearestTick(plot::StartAngle, tAt(turnBack) - turn, Last)},
      {"a turn back and forward again", {TurnBack, TurnForward}, Last},
      {"Home: the first point on the picture", {TurnBack, FirstOnPicture}, home},
      {"eleven ticks on from there, a turn on",
       {FirstOnPicture, TickForward, TenTicksForward, TurnForward},
       homeTurn},
      {"back to the end", {FirstOnPicture, TickBack, LastDrawn}, Last},
      {"Page Down past the last point", {TickBack, TickBack, TurnForward}, Last},
      {"Right at the last point", {TickForward, TenTicksForward}, Last},
      {"Page Up before the first turn", {FirstOnPicture, TurnBack}, 0},
      {"Left at the first point", {FirstOnPicture, TurnBack, TickBack, TenTicksBack}, 0},
      {"Home seen first", {FirstOnPicture, TurnBack, FirstOnPicture}, home},
  };
  // The cases below need this range. Above 0, Home differs from the first tick; below 628, about
  // one turn in ticks, a turn back from it runs past the start and has to stop at 0.
  ASSERT_GT(home, 0);
  ASSERT_LT(home, 628);
  for (const Case& c : cases) {
    Road road(30, 5);
    road.ToTheEnd();
    ASSERT_EQ(road.explorer.LastDrawnTick(), Last);
    road.Moves(c.moves);
    ExpectCursorAt(road, c.tick, c.what);
  }
}

TEST(CurveExplorer, RoadsOfOtherShapesAreWalkedTheSameWay) {
  struct Case {
    const char* what;
    double target;
    double a;
    std::initializer_list<ExploreMove> moves;
  };
  const Case cases[] = {
      {"a negative coefficient puts the points opposite", 30, -5, {TurnBack, TickBack}},
      {"a far road: 300000 and 50", 3000, 50, {TurnBack, TurnBack, TenTicksBack}},
      {"a far road's first point on the picture", 3000, 50, {FirstOnPicture, TickForward}},
      {"a road wholly off the picture", 30, 100000, {FirstOnPicture, TenTicksForward}},
      {"a road that stays near the origin", 30, 0.5, {FirstOnPicture, TurnForward}},
  };
  for (const Case& c : cases) {
    Road road(c.target, c.a);
    road.ToTheEnd();
    const int64_t last = road.explorer.LastDrawnTick();
    // A model of the cursor: it begins at the last point, and each move below changes it from its
    // own former tick, so the check at the end covers the whole series.
    int64_t tick = last;
    for (ExploreMove move : c.moves) {
      road.explorer.Move(move);
      const long double t = PointAt(plot::StartAngle, c.a, tick).t;
      switch (move) {
        case TurnBack:
          tick = NearestTick(plot::StartAngle, t - 2 * Pi, last);
          break;
        case TurnForward:
          tick = NearestTick(plot::StartAngle, t + 2 * Pi, last);
          break;
        case FirstOnPicture:
          tick = FirstTickOnPicture(plot::StartAngle, c.a, last);
          break;
        case TickBack:
          tick = std::max<int64_t>(tick - 1, 0);
          break;
        case TickForward:
          tick = std::min(tick + 1, last);
          break;
        case TenTicksBack:
          tick = std::max<int64_t>(tick - 10, 0);
          break;
        case TenTicksForward:
          tick = std::min(tick + 10, last);
          break;
        case LastDrawn:
          tick = last;
          break;
      }
    }
    // The model relies on the explorer's last tick, so that is checked on its own: (3000 −
    // 0.1)·100 gives 299990 for the far road.
    EXPECT_EQ(last, static_cast<int64_t>(std::round((c.target - plot::StartAngle) * 100)))
        << c.what;
    ExpectCursorAt(road, tick, c.what);
  }
}

// The cursor follows the newest point from the start. Home, a tick back and a turn on each fix it
// to a tick, even when that is the newest one, until End lets it follow again.
TEST(CurveExplorer, DuringATraceEndFollowsTheNewestPointAndAnyOtherKeyStays) {
  Road road(30, 5);
  ExpectCursorAt(road, 0, "before the first tick");
  road.Ticks(20);
  ExpectCursorAt(road, 20, "at End from the start");
  EXPECT_NE(road.explorer.Sentence().find("mimo obrázek"), std::string::npos);

  // Home before any point of the trace is on the picture: its first point.
  road.Moves({FirstOnPicture});
  ExpectCursorAt(road, 0, "Home before the picture");
  road.Ticks(480);
  ExpectCursorAt(road, 0, "Home stays while the trace goes on");
  road.Moves({FirstOnPicture});
  ExpectCursorAt(road, FirstTickOnPicture(plot::StartAngle, 5, 500), "Home once on the picture");

  road.Moves({LastDrawn});
  ExpectCursorAt(road, 500, "End");
  road.Ticks(300);
  ExpectCursorAt(road, 800, "End follows");
  road.Moves({TickBack});
  road.Ticks(300);
  ExpectCursorAt(road, 799, "a tick back stays there");
  // A turn on from tick 799 would lead to 1427, but only 1100 ticks are drawn.
  road.Moves({TurnForward});
  ExpectCursorAt(road, 1100, "a turn on reaches no further than the newest point");
  road.Ticks(100);
  ExpectCursorAt(road, 1100, "and stays");
  road.Moves({LastDrawn});
  road.ToTheEnd();
  ExpectCursorAt(road, 2990, "End follows to the last point");
}

TEST(CurveExplorer, SaysAPointInOneShortSentence) {
  Road road(30, 5);
  road.ToTheEnd();
  // r is 5·180 ÷ (3.141592·30) = 9.549. With cos 30 = 0.154 and sin 30 = −0.988, x is 1.47 and y
  // is −9.43, both cut towards zero.
  EXPECT_EQ(road.explorer.Sentence(), "fi 3000, 30 rad, r 9,55 px, celých otáček 4, x 1, y -9");
  // Home is less than a turn from the start, so the turn back stops at tick 0 and the sentence
  // describes 0.1 rad.
  road.Moves({FirstOnPicture, TurnBack});
  EXPECT_EQ(road.explorer.Sentence(),
            "fi 10, 0,1 rad, r 2864,79 px, celých otáček 0, x 2850, y 286, mimo obrázek");
}

TEST(CurveExplorer, SoundsThePointForAMomentAsTheTraceSoundsIt) {
  // A point right of the origin, far out, and one left of it, near; both
  // above the axis, where no rustle sounds.
  struct Case {
    double t;
    bool louderRight;
  };
  for (const Case& c : {Case{0.6, true}, Case{3 * std::numbers::pi - 0.3, false}}) {
    const sound::Synthesizer::Samples samples = program::PointSoundSamples(Frame, 5, c.t);
    const Point point = PointAt(c.t, 5, 0);
    ASSERT_TRUE(point.onPicture);
    // Two interleaved channels, left first, for 150 ms at 48 frames a millisecond.
    ASSERT_EQ(samples.size(), 2u * 150 * 48);
    // Faded in from silence and out to it: neither end clicks.
    EXPECT_LT(std::fabs(samples.front()), 1e-3f);
    EXPECT_EQ(samples.back(), 0.0f);
    double left = 0;
    double right = 0;
    int crossings = 0;
    // Each left sample is compared with the one a frame later, so the loop ends one frame early. A
    // tone crosses zero twice a period, which is why the count is halved below.
    for (size_t i = 0; i + 2 < samples.size(); i += 2) {
      left += samples[i] * samples[i];
      right += samples[i + 1] * samples[i + 1];
      crossings += (samples[i] < 0) != (samples[i + 2] < 0);
    }
    // Pitch by distance: 110 Hz one pixel out to 1760 Hz at the farthest
    // pixel (554.8 px), equal ratios of distance equal intervals. The
    // stereo by the cosine of the direction, equal-power.
    const double distance = std::hypot(double(point.x), double(point.y));
    // At 0.6 rad the pixel is (394, 269), 477 px out, which gives about 1647 Hz; the other point,
    // 30.4 px out, gives about 492 Hz.
    const double hz = 110 * std::pow(16.0, std::log(distance) / std::log(554.79));
    EXPECT_NEAR(crossings / 2 / 0.15, hz, hz * 0.03) << c.t;
    // The sums are energies, so their root is the ratio of amplitudes. The angle runs from 0, all
    // left, to π/2, all right; at 0.6 rad it is 1.434, and the right channel is about 7.2 times as
    // strong.
    const double angle = (std::cos(c.t) + 1) * std::numbers::pi / 4;
    EXPECT_NEAR(std::sqrt(right / left), std::tan(angle), 0.05 * std::tan(angle)) << c.t;
    EXPECT_EQ(right > left, c.louderRight);
  }
}

}  // namespace
