/*
 * Checks what a canvas writes into an attached drawing record: strokes as polylines with a style,
 * and fills as rectangles. Tests draw through the canvas of a RecordedCanvas and then read the
 * shapes from its record. They settle when a line extends the last stroke or opens a new one,
 * which lines are left out, how far points may lie outside the bitmap, and when the shapes are
 * dropped. The final test compares pixels with a canvas that has no record.
 */
#include "canvas/drawing_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "canvas/canvas.h"

namespace canvas {

// For a failure message; found beside the type.
void PrintTo(const TPoint& point, std::ostream* out) {
  *out << "(" << point.X << ", " << point.Y << ")";
}

namespace {

// With this size, the reach of one bitmap around the bitmap is x from -40 to 80 and y from -30 to
// 60.
constexpr int32_t Width = 40;
constexpr int32_t Height = 30;

// A canvas that records into its own record, as the picture's canvas does.
struct RecordedCanvas {
  RecordedCanvas() { canvas.SetRecord(&record); }

  // One tick of the trace: the two-pixel pen from one point to the next.
  void Tick(TPoint from, TPoint to) {
    // The pen is set and moved anew on every tick, even when nothing changes, so joining has to
    // depend on equal styles and positions, not on the absence of calls.
    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = 2;
    canvas.MoveTo(from.X, from.Y);
    canvas.LineTo(to.X, to.Y);
  }

  // A missing index or a fill at that index throws, so a wrong record fails the test instead of
  // being misread.
  const TRecordedStroke& Stroke(std::size_t index) const {
    return std::get<TRecordedStroke>(record.Shapes().at(index));
  }

  // Declared before the canvas, so it is built first and destroyed last, and the pointer given to
  // the canvas stays valid for the canvas's whole life.
  TDrawingRecord record{Width, Height};
  TCanvas canvas{Width, Height};
};

using Points = std::vector<TPoint>;

TEST(DrawingRecord, TicksThatGoOnFromTheLastPointMakeOnePolylineOfOnePointEach) {
  RecordedCanvas drawn;
  const Points path = {{5, 5}, {8, 6}, {11, 8}, {13, 11}, {14, 15}};
  for (std::size_t i = 0; i + 1 < path.size(); ++i) drawn.Tick(path[i], path[i + 1]);

  ASSERT_EQ(drawn.record.Shapes().size(), 1u);
  EXPECT_EQ(drawn.Stroke(0).Points, path);
  EXPECT_EQ(drawn.Stroke(0).Style,
            (TStrokeStyle{.Color = clBlack, .Width = 2, .Dashed = false, .GapColor = {}}));
  EXPECT_EQ(drawn.record.PointCount(), path.size());
}

// The wide pen already painted a square at the end of the line before, so a zero-length tick there
// changes no pixel and needs no point.
TEST(DrawingRecord, ATickThatStaysOnItsPixelAddsNothing) {
  RecordedCanvas drawn;
  drawn.Tick({5, 5}, {8, 6});
  drawn.Tick({8, 6}, {8, 6});
  drawn.Tick({8, 6}, {8, 6});
  drawn.Tick({8, 6}, {9, 9});
  EXPECT_EQ(drawn.Stroke(0).Points, (Points{{5, 5}, {8, 6}, {9, 9}}));
}

// With no stroke to extend, the dot must be kept, since the wide pen paints a square even for zero
// length. The doubled point makes it a line from the point to itself.
TEST(DrawingRecord, ADotOfAWidePenIsAStrokeOfOnePointTwice) {
  RecordedCanvas drawn;
  drawn.Tick({7, 7}, {7, 7});
  EXPECT_EQ(drawn.Stroke(0).Points, (Points{{7, 7}, {7, 7}}));
}

// What happens between two ticks that would otherwise join.
struct BreakCase {
  const char* name;
  std::function<void(TCanvas&)> between;
};

TEST(DrawingRecord, AnotherPenOrAnotherStartBeginsANewStroke) {
  const BreakCase cases[] = {
      {"another colour", [](TCanvas& canvas) { canvas.Pen.Color = clRed; }},
      {"another width", [](TCanvas& canvas) { canvas.Pen.Width = 3; }},
      {"a start elsewhere", [](TCanvas& canvas) { canvas.MoveTo(20, 20); }},
  };
  for (const BreakCase& breakCase : cases) {
    SCOPED_TRACE(breakCase.name);
    RecordedCanvas drawn;
    drawn.Tick({5, 5}, {8, 6});
    breakCase.between(drawn.canvas);
    // The two pen cases go back to (8, 6), where the first stroke ended, so that the changed pen
    // is the only reason for a break. The third case stays at (20, 20).
    if (drawn.canvas.PenPos() != TPoint{20, 20}) drawn.canvas.MoveTo(8, 6);
    // Tick would set the pen back to black and two pixels, undoing the change under test.
    drawn.canvas.LineTo(12, 9);
    ASSERT_EQ(drawn.record.Shapes().size(), 2u);
    EXPECT_EQ(drawn.Stroke(1).Points.back(), (TPoint{12, 9}));
    EXPECT_EQ(drawn.Stroke(1).Style.Color, drawn.canvas.Pen.Color);
  }
}

TEST(DrawingRecord, ALineThatPaintsNoPixelIsLeftOut) {
  RecordedCanvas drawn;
  drawn.Tick({70, 5}, {50, 6});  // beyond the right edge
  // The stroke starts at (50, 6), which is off the bitmap but within the reach; the skipped line's
  // start at (70, 5) does not appear in it.
  drawn.Tick({50, 6}, {39, 7});  // into the picture
  drawn.canvas.Pen.Width = 1;
  drawn.canvas.MoveTo(3, 3);
  drawn.canvas.LineTo(3, 3);  // the one-pixel pen paints nothing here
  ASSERT_EQ(drawn.record.Shapes().size(), 1u);
  EXPECT_EQ(drawn.Stroke(0).Points, (Points{{50, 6}, {39, 7}}));
}

TEST(DrawingRecord, FarEndsAreMovedAlongTheLineToTheEdgeOfTheReach) {
  struct FarCase {
    TPoint from, to;
    Points recorded;  // one bitmap size around the bitmap at most
  };
  // In the last case, going from y = 15 up to -30 takes 45 steps, so x is 20 - 45 = -25, still
  // inside the left limit of -40.
  const FarCase cases[] = {
      {{-1000000000, 10}, {1000000000, 10}, {{-Width, 10}, {2 * Width, 10}}},
      {{20, INT32_MIN}, {20, 15}, {{20, -Height}, {20, 15}}},
      // Nearly 45°: it meets the top of the reach first, 45 pixels up.
      {{INT32_MIN, INT32_MIN}, {20, 15}, {{-25, -Height}, {20, 15}}},
  };
  for (const FarCase& far : cases) {
    RecordedCanvas drawn;
    drawn.canvas.MoveTo(far.from.X, far.from.Y);
    drawn.canvas.LineTo(far.to.X, far.to.Y);
    EXPECT_EQ(drawn.Stroke(0).Points, far.recorded) << far.from.X << "," << far.from.Y;
  }
}

TEST(DrawingRecord, AWholeFillStartsAfreshAndGivesTheMemoryBack) {
  RecordedCanvas drawn;
  // Thirty joined ticks give one stroke of 31 points, so the record holds memory that the whole
  // fill can give back.
  for (int32_t x = 0; x < 30; ++x) drawn.Tick({x, 5 + x % 3}, {x + 1, 5 + (x + 1) % 3});
  drawn.canvas.Brush.Color = clYellow;
  drawn.canvas.FillRect(Rect(2, 2, 6, 6));
  ASSERT_EQ(drawn.record.Shapes().size(), 2u);
  const auto& fill = std::get<TRecordedFill>(drawn.record.Shapes()[1]);
  EXPECT_EQ(fill.Rect, Rect(2, 2, 6, 6));
  EXPECT_EQ(fill.Color, clYellow);

  drawn.canvas.Brush.Color = clRed;
  // Once clipped, this covers the whole bitmap and hides everything before it, so its colour
  // becomes the background and no shape is needed.
  drawn.canvas.FillRect(Rect(-5, -5, Width + 5, Height + 5));
  EXPECT_TRUE(drawn.record.Shapes().empty());
  // Calling clear() on the vector would leave its capacity in place.
  EXPECT_EQ(drawn.record.Shapes().capacity(), 0u);
  EXPECT_EQ(drawn.record.Background(), clRed);
  EXPECT_EQ(drawn.record.PointCount(), 0u);
}

TEST(DrawingRecord, AFillIsRecordedAsClippedToTheBitmap) {
  RecordedCanvas drawn;
  drawn.canvas.FillRect(Rect(-5, 20, 10, 100));
  EXPECT_EQ(std::get<TRecordedFill>(drawn.record.Shapes().at(0)).Rect, Rect(0, 20, 10, Height));
}

TEST(DrawingRecord, ADashedChainGoesOnOnlyWhereThePatternGoesOn) {
  RecordedCanvas drawn;
  drawn.canvas.Pen.Style = psDash;
  drawn.canvas.Brush.Color = clYellow;
  drawn.canvas.MoveTo(0, 3);
  drawn.canvas.LineTo(10, 3);
  drawn.canvas.LineTo(30, 3);  // the pattern goes on: one stroke
  ASSERT_EQ(drawn.record.Shapes().size(), 1u);
  EXPECT_EQ(drawn.Stroke(0).Points, (Points{{0, 3}, {10, 3}, {30, 3}}));
  EXPECT_EQ(drawn.Stroke(0).DashPhase, 0);
  EXPECT_EQ(drawn.Stroke(0).EndDashPhase, 30 % 24);
  EXPECT_EQ(drawn.Stroke(0).Style,
            (TStrokeStyle{.Color = clBlack, .Width = 1, .Dashed = true, .GapColor = clYellow}));

  drawn.canvas.MoveTo(30, 3);  // restarts the pattern where the chain stands
  drawn.canvas.LineTo(35, 3);
  // A solid stroke would go on from here, but this line's pattern starts at 0 while the chain's
  // stands at 6.
  ASSERT_EQ(drawn.record.Shapes().size(), 2u);
  EXPECT_EQ(drawn.Stroke(1).DashPhase, 0);
}

TEST(DrawingRecord, ADashedLineFromFarAwayStartsWhereItsPatternStandsAtTheReach) {
  RecordedCanvas drawn;
  drawn.canvas.Pen.Style = psDash;
  drawn.canvas.MoveTo(-1000, 3);
  drawn.canvas.LineTo(30, 3);
  EXPECT_EQ(drawn.Stroke(0).Points.front(), (TPoint{-Width, 3}));
  // The cut drops 960 steps, exactly 40 periods, so the phase is 0. The end phase counts all 1030
  // steps: 42 periods make 1008, leaving 22.
  EXPECT_EQ(drawn.Stroke(0).DashPhase, (1000 - Width) % 24);
  EXPECT_EQ(drawn.Stroke(0).EndDashPhase, 1030 % 24);
}

TEST(DrawingRecord, AWidePenNeverDashes) {
  RecordedCanvas drawn;
  drawn.canvas.Pen.Style = psDash;
  drawn.canvas.Pen.Width = 3;
  drawn.canvas.MoveTo(0, 3);
  drawn.canvas.LineTo(30, 3);
  EXPECT_FALSE(drawn.Stroke(0).Style.Dashed);
  EXPECT_EQ(drawn.Stroke(0).Style.Width, 3);
}

TEST(DrawingRecord, ACanvasWithoutARecordDrawsTheSamePixels) {
  RecordedCanvas drawn;
  TCanvas plain(Width, Height);
  for (TCanvas* canvas : {&drawn.canvas, &plain}) {
    canvas->Pen.Style = psDash;
    canvas->MoveTo(0, 4);
    canvas->LineTo(39, 20);
    canvas->Pen.Width = 2;
    canvas->Pen.Style = psSolid;
    // Without a MoveTo, this line also depends on where the dashed one left the pen.
    canvas->LineTo(3, 29);
  }
  for (int32_t y = 0; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x)
      ASSERT_EQ(drawn.canvas.Pixels(x, y), plain.Pixels(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace canvas
