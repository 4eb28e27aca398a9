/*
 * Drives the spiral trace on a canvas in memory, with no window: commands start or clear it, ticks
 * move it on, and the tests check its numbers and pixels. A finished trace is compared with a
 * stored picture, and a table of steps tells one continuous story in which every step starts from
 * the state the last one left. The other tests cover where chords begin and end, and the point
 * after which ticks no longer alter the picture.
 */
#include "trace/spiral_trace.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "plot/constants.h"
#include "plot/geometry.h"

namespace {

constexpr int32_t Width = 561;
constexpr int32_t Height = 577;

// A trace with numbers of its own on a picture of the window's size, as
// the first OK after start finds them.
struct TraceOnItsOwn {
  trace::SpiralTrace trace{plot::StartAngle};
  canvas::TCanvas canvas{Width, Height};
  plot::PlotFrame frame{Width, Height};

  void Ok(double target, double a) { trace.Start(canvas, frame, target, a); }
  void Tick() { trace.Tick(canvas, frame); }
  // Needs a target the trace can reach. With one like 1e17 the 0.01 step is in the end lost in
  // rounding, the angle stops growing and this would not return.
  uint64_t TickToTheEnd() {
    uint64_t ticks = 0;
    for (; trace.Tracing(); ++ticks) Tick();
    return ticks;
  }
  std::vector<uint32_t> Pixels() const {
    // A copy, so that later ticks don't alter a picture kept for comparison.
    return {canvas.Bits(), canvas.Bits() + size_t(Width) * Height};
  }
  size_t PixelsOf(canvas::TColor colour) const {
    size_t count = 0;
    for (uint32_t pixel : Pixels()) count += pixel == colour.Pixel();
    return count;
  }
};

TEST(SpiralTrace, TracesTheTypicalRoadAsTheGoldenPictureWithoutAWindow) {
  TraceOnItsOwn road;
  road.Ok(30, 5);
  // From 0.1 to 30 is 2990 steps of 0.01; one more tick at the target draws the last dot and ends
  // the trace.
  EXPECT_EQ(road.TickToTheEnd(), 2991u);
  // The excess over 30 is the rounding gathered by adding 0.01 time after time. Computing the
  // angle in another way, such as by multiplying, could end on a different last digit and fail
  // here.
  EXPECT_EQ(road.trace.CurrentAngle, 30.00000000000189);

  QImage golden(QStringLiteral(SPIRALA_UI_FIXTURES "/typical_road.png"));
  ASSERT_FALSE(golden.isNull());
  // One 32-bit word per pixel, so that rows can be compared with the canvas as whole numbers.
  golden = golden.convertToFormat(QImage::Format_RGB32);
  // Asserted, not expected: the loop below reads the golden picture by Width and Height and must
  // not run past its rows.
  ASSERT_EQ(golden.width(), Width);
  ASSERT_EQ(golden.height(), Height);
  size_t different = 0;
  for (int32_t y = 0; y < Height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(golden.constScanLine(y));
    for (int32_t x = 0; x < Width; ++x) different += row[x] != road.canvas.Bits()[y * Width + x];
  }
  EXPECT_EQ(different, 0u);
}

// One story through the commands, each step checked against the numbers
// and the picture it must leave.
struct Step {
  const char* what;
  std::function<void(TraceOnItsOwn&)> act;
  double targetAngle;
  double currentAngle;
  double coefficientA;
  bool tracing;
  // Called after `act` and after the numbers are checked, on the same fixture.
  std::function<bool(const TraceOnItsOwn&)> picture;
};

// Each tick's chord runs between the points of the numbers the trace has
// at that tick, whatever changed since the tick before: a second OK with a
// new coefficient, a picture of another size, the angle set from outside.
TEST(SpiralTrace, EachChordStartsAtThePointOfTheNumbersItIsDrawnWith) {
  const std::pair<const char*, std::function<void(TraceOnItsOwn&)>> changes[] = {
      {"a second OK with another coefficient", [](TraceOnItsOwn& road) { road.Ok(30, -5); }},
      {"a picture of another size",
       [](TraceOnItsOwn& road) {
         road.frame = {Width - 40, Height};
       }},
      {"the angle set from outside", [](TraceOnItsOwn& road) { road.trace.CurrentAngle = 7.3; }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    TraceOnItsOwn road;
    road.Ok(30, 5);
    for (int tick = 0; tick < 200; ++tick) road.Tick();
    change(road);
    // Read after the change, since a second OK replaces the coefficient: here 5 becomes -5 while
    // the angle stays near 2.1, where 200 ticks from 0.1 have brought it.
    const double a = road.trace.CoefficientA;
    const plot::PixelPoint from = plot::SpiralPoint(road.frame, a, road.trace.CurrentAngle);
    ASSERT_TRUE(from.x >= 0 && from.x < Width && from.y >= 0 && from.y < Height);
    // The start point must not be black yet, or finding it black after the tick would prove
    // nothing about where the chord began.
    ASSERT_NE(road.canvas.Pixels(from.x, from.y), canvas::clBlack);
    road.Tick();
    const plot::PixelPoint to = plot::SpiralPoint(road.frame, a, road.trace.CurrentAngle);
    EXPECT_EQ(road.canvas.Pixels(from.x, from.y), canvas::clBlack);
    // The pen is left at the chord's far end, so its position shows where the chord went.
    EXPECT_EQ(road.canvas.PenPos().X, to.x);
    EXPECT_EQ(road.canvas.PenPos().Y, to.y);
  }
}

TEST(SpiralTrace, OkTickEndAndNewEntryAsASequenceOfSteps) {
  const auto white = [](const TraceOnItsOwn& t) {
    return t.PixelsOf(canvas::clWhite) == size_t(Width) * Height;
  };
  // Samples a few pixels of the axes and one white pixel beside the red; the count of black
  // pixels, zero, shows that no chord has been drawn.
  const auto axesOnly = [](const TraceOnItsOwn& t) {
    return t.canvas.Pixels(300, 338) == canvas::clYellow &&
           t.canvas.Pixels(120, 500) == canvas::clYellow &&
           t.canvas.Pixels(540, 52) == canvas::clRed &&
           t.canvas.Pixels(530, 52) == canvas::clWhite && t.PixelsOf(canvas::clBlack) == 0;
  };
  const auto someBlack = [](const TraceOnItsOwn& t) { return t.PixelsOf(canvas::clBlack) > 0; };
  std::vector<uint32_t> before;
  // Holds `before` by reference: the loop below refills it ahead of each step, so this compares
  // with the picture just before that step, not with the empty one here.
  const auto unchanged = [&before](const TraceOnItsOwn& t) { return t.Pixels() == before; };
  const double end = 30.00000000000189;
  const Step steps[] = {
      {"OK 3000 and 5", [](TraceOnItsOwn& t) { t.Ok(30, 5); }, 30, 0.1, 5, true, axesOnly},
      {"first tick, still outside the picture", [](TraceOnItsOwn& t) { t.Tick(); }, 30, 0.11, 5,
       true, axesOnly},
      {"the rest of the trace", [](TraceOnItsOwn& t) { t.TickToTheEnd(); }, 30, end, 5, false,
       someBlack},
      {"a tick after the end", [](TraceOnItsOwn& t) { t.Tick(); }, 30, end, 5, false, unchanged},
      {"OK again goes on from where the point is", [](TraceOnItsOwn& t) { t.Ok(60, -5); }, 60, end,
       -5, true, someBlack},
      {"Nové zadání", [](TraceOnItsOwn& t) { t.trace.Clear(t.canvas, t.frame); }, 0, 0.1, 0, false,
       white},
      {"a tick at rest", [](TraceOnItsOwn& t) { t.Tick(); }, 0, 0.1, 0, false, white},
      {"OK with an angle at the start", [](TraceOnItsOwn& t) { t.Ok(0.1, 5); }, 0.1, 0.1, 5, true,
       axesOnly},
      {"its one tick ends it", [](TraceOnItsOwn& t) { t.Tick(); }, 0.1, 0.1, 5, false, axesOnly},
      {"OK with no angle traces nothing", [](TraceOnItsOwn& t) { t.Ok(0, 5); }, 0, 0.1, 5, false,
       axesOnly},
  };
  TraceOnItsOwn t;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    before = t.Pixels();
    step.act(t);
    EXPECT_EQ(t.trace.TargetAngle, step.targetAngle);
    EXPECT_EQ(t.trace.CurrentAngle, step.currentAngle);
    EXPECT_EQ(t.trace.CoefficientA, step.coefficientA);
    EXPECT_EQ(t.trace.Tracing(), step.tracing);
    EXPECT_TRUE(step.picture(t));
  }
}

TEST(SpiralTrace, KnowsTheLastTickThatCanChangeThePicture) {
  struct Case {
    const char* what;
    double target, current, a;
    bool last;
  };
  // Doubles at 2^48 lie 0.0625 apart, so adding 0.01 rounds back to the same number. The huge
  // coefficient in that case keeps the point away from the origin, leaving the lost step as the
  // only reason to stop.
  const double stalled = 0x1p48;  // 0.01 is lost in rounding from 2^47 on
  // At 29.995 the next tick still moves the angle, to 30.005, and the dot follows on the tick
  // after, so the answer is false. With a coefficient of 5 the answer turns true somewhere between
  // angles 280 and 300.
  const Case cases[] = {
      {"at the start", 30, 0.1, 5, false},
      {"one step short of the target", 30, 29.995, 5, false},
      {"at the target: the dot at the last point", 30, 30.00000000000189, 5, true},
      {"beyond the target", 30, 31, 5, true},
      {"the point resting on the origin", 1e17, 300, 5, true},
      {"the point still a pixel out", 1e17, 280, 5, false},
      {"a step lost in rounding", 1e17, stalled, 1e300, true},
      {"no trace", 0, 0.1, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The angle is given here because Start goes on from the current one instead of resetting it.
    trace::SpiralTrace trace(c.current);
    canvas::TCanvas canvas(Width, Height);
    trace.Start(canvas, plot::PlotFrame(Width, Height), c.target, c.a);
    EXPECT_EQ(trace.NextTickIsLastChange(), c.last);
  }
}

// Once the point rests on the origin, no later tick changes a pixel: the
// export and the animation rely on it to stop there.
TEST(SpiralTrace, NothingChangesAfterTheLastChange) {
  for (double a : {5.0, -5.0, 0.5}) {
    SCOPED_TRACE(a);
    TraceOnItsOwn t;
    // So far off that the trace is still running at the end: with 5 the point rests by angle 300,
    // about 30,000 ticks in, while 1e4 takes about a million.
    t.Ok(1e4, a);
    while (!t.trace.NextTickIsLastChange()) t.Tick();
    // Runs the last tick that may draw, so the snapshot below is taken after it.
    t.Tick();
    const std::vector<uint32_t> rested = t.Pixels();
    for (int tick = 0; tick < 20000; ++tick) t.Tick();
    // Shows that the ticks above belonged to a live trace, not to one already ended, whose ticks
    // would change nothing anyway.
    EXPECT_TRUE(t.trace.Tracing());
    EXPECT_EQ(t.Pixels(), rested);
  }
}

}  // namespace
