#include "record_comparison.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <sstream>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/drawing_record.h"

namespace canvas {
namespace {

using test::CompareRecordWithBitmap;
using test::RecordComparison;

struct PenCase {
  const char* name;
  int32_t width;
  TPenStyle style;
};

// A path drawn with MoveTo to the first point and LineTo through the rest.
struct PathCase {
  const char* name;
  int32_t canvasWidth, canvasHeight;
  std::vector<TPoint> points;
  bool alongAnAxis;  // then no pixel may differ at all
};

::testing::AssertionResult RecordMatchesBitmap(const PenCase& pen, const PathCase& path) {
  TDrawingRecord record(path.canvasWidth, path.canvasHeight);
  TCanvas canvas(path.canvasWidth, path.canvasHeight);
  canvas.SetRecord(&record);
  canvas.Pen.Width = pen.width;
  canvas.Pen.Style = pen.style;
  canvas.Brush.Color = clYellow;
  canvas.MoveTo(path.points[0].X, path.points[0].Y);
  for (std::size_t i = 1; i < path.points.size(); ++i)
    canvas.LineTo(path.points[i].X, path.points[i].Y);

  const RecordComparison comparison = CompareRecordWithBitmap(record, canvas);
  // Along a slant, no more than one pixel in two along the drawing's length
  // may come out of the rounding.
  const int64_t allowed = path.alongAnAxis ? 0 : comparison.DrawnExtent / 2;
  if (comparison.BeyondAPixel == 0 && comparison.Differing <= allowed)
    return ::testing::AssertionSuccess();
  const auto colour = [](TColor color) {
    std::ostringstream text;
    text << '#' << std::hex << std::setfill('0') << std::setw(6) << (color.Pixel() & 0xFFFFFFu);
    return text.str();
  };
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << comparison.Differing << " pixels differ (" << allowed << " may), "
          << comparison.BeyondAPixel << " by more than a pixel";
  if (comparison.BeyondAPixel > 0) {
    failure << ", first at (" << comparison.FirstBeyond.X << ", " << comparison.FirstBeyond.Y
            << "): bitmap " << colour(comparison.BitmapColour) << ", record "
            << colour(comparison.RecordColour);
  }
  return failure;
}

// The record, painted back at the bitmap's size as SVG and PDF lay it out,
// shows what the bitmap shows, to within a pixel along slanted edges, for
// every pen and every slope.
TEST(RecordComparison, ThePictureOfTheRecordIsTheBitmapForEveryPenAndSlope) {
  // clang-format off
  const PenCase pens[] = {
      {"one pixel", 1, psSolid},        {"one pixel, dashed", 1, psDash},
      {"two pixels", 2, psSolid},       {"three pixels", 3, psSolid},
      {"seven pixels", 7, psSolid},     {"forty pixels", 40, psSolid},
      {"forty-one pixels", 41, psSolid}, {"192 pixels", 192, psSolid},
  };
  constexpr int32_t W = 300;
  constexpr int32_t H = 220;
  const PathCase paths[] = {
      {"horizontal", W, H, {{20, 110}, {280, 110}}, true},
      {"vertical, upwards", W, H, {{150, 200}, {150, 20}}, true},
      {"diagonal", W, H, {{40, 10}, {240, 210}}, false},
      {"diagonal, up and left", W, H, {{270, 200}, {80, 10}}, false},
      {"shallow", W, H, {{10, 150}, {290, 90}}, false},
      {"steep", W, H, {{170, 215}, {120, 5}}, false},
      {"a chain with turns", W, H, {{30, 30}, {200, 60}, {120, 180}, {260, 200}, {260, 120}}, false},
      // The dashed pen's gaps on the way back cover its dashes on the way.
      {"back over itself", W, H, {{20, 20}, {200, 200}, {40, 40}}, false},
      {"a dot", W, H, {{150, 110}, {150, 110}}, true},
      {"across from far outside", W, H, {{-1000000000, -999999900}, {1000000000, 1000000100}}, false},
      {"shallow from end to end of the range", W, H, {{INT32_MIN, 40}, {INT32_MAX, 180}}, false},
      {"from far outside to inside", W, H, {{INT32_MIN, INT32_MAX}, {150, 110}}, false},
      {"passing by the corner", W, H, {{-400, 100}, {100, -400}}, false},
      // Centre lines more than a bitmap size away from the bitmap, where a
      // wide pen's squares still reach into it.
      {"outside, a small bitmap", 23, 37, {{-80, 19}, {8, -80}}, false},
      {"horizontal above, a small bitmap", 23, 37, {{-500, -60}, {500, -60}}, true},
  };
  // clang-format on
  for (const PenCase& pen : pens) {
    for (const PathCase& path : paths) {
      EXPECT_TRUE(RecordMatchesBitmap(pen, path)) << pen.name << ", " << path.name;
    }
  }
}

// The comparison itself: a line a pixel off is within tolerance, one two
// pixels off or missing is not.
TEST(RecordComparison, ToleratesALineAPixelOffButNotTwoOrNone) {
  struct ShiftCase {
    const char* name;
    int32_t recordedY;  // where the record has the line the canvas drew at y = 10
    bool differs;
    bool beyondAPixel;
  };
  const ShiftCase cases[] = {
      {"in place", 10, false, false},
      {"a pixel off", 11, true, false},
      {"two pixels off", 12, true, true},
      {"missing", -100, true, true},
  };
  for (const ShiftCase& shift : cases) {
    TCanvas canvas(40, 30);
    canvas.MoveTo(5, 10);
    canvas.LineTo(35, 10);
    TDrawingRecord record(40, 30);
    record.AddLine({.Color = clBlack, .Width = 1, .Dashed = false, .GapColor = {}},
                   {5, shift.recordedY}, {35, shift.recordedY}, 0);
    const RecordComparison comparison = CompareRecordWithBitmap(record, canvas);
    EXPECT_EQ(comparison.Differing > 0, shift.differs) << shift.name;
    EXPECT_EQ(comparison.BeyondAPixel > 0, shift.beyondAPixel) << shift.name;
  }
}

}  // namespace
}  // namespace canvas
