/*
 * Checks the starting state of a canvas and its rectangle fills, reading results back through the
 * ASCII picture, single pixels and the raw bits. The fill cases form a table: each runs on a fresh
 * 6 × 4 canvas, and both the picture and the rectangles sent to OnChange must match. The last test
 * runs several lines on one canvas, so a line may start where the previous command left the pen.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "canvas/canvas.h"
#include "canvas_picture.h"

namespace canvas {
namespace {

using test::Picture;

// A rectangle from kMin to kMax is 2^32 - 1 wide, which does not fit in int32_t, so a width
// computed in 32 bits before clipping would overflow.
constexpr int32_t kMin = INT32_MIN;
constexpr int32_t kMax = INT32_MAX;

TEST(Canvas, StartsWhiteWithABlackOnePixelPenAndAWhiteBrush) {
  TCanvas canvas(5, 3);
  EXPECT_EQ(canvas.Width(), 5);
  EXPECT_EQ(canvas.Height(), 3);
  EXPECT_EQ(Picture(canvas),
            ".....\n"
            ".....\n"
            ".....\n");
  EXPECT_EQ(canvas.Pen.Color, clBlack);
  EXPECT_EQ(canvas.Pen.Width, 1);
  EXPECT_EQ(canvas.Pen.Style, psSolid);
  EXPECT_EQ(canvas.Brush.Color, clWhite);
  EXPECT_EQ(canvas.PenPos(), (TPoint{0, 0}));

  // The first LineTo starts from the initial pen position.
  canvas.LineTo(3, 0);
  // Pixel 3 stays white because a one-pixel line leaves out its end.
  EXPECT_EQ(Picture(canvas),
            "###..\n"
            ".....\n"
            ".....\n");
}

TEST(Canvas, BitsAreRowMajorRgb32) {
  TCanvas canvas(4, 3);
  canvas.Brush.Color = TColor{0x12, 0x34, 0x56};
  canvas.FillRect(Rect(2, 1, 3, 2));
  const uint32_t* bits = canvas.Bits();
  // Pixel (x, y) is at y * width + x, so (2, 1) is at 1 * 4 + 2 = 6. The next two checks read the
  // pixel to its left and the one below, which the fill must not touch.
  EXPECT_EQ(bits[1 * 4 + 2], 0xFF123456u);
  EXPECT_EQ(bits[1 * 4 + 1], 0xFFFFFFFFu);
  EXPECT_EQ(bits[2 * 4 + 2], 0xFFFFFFFFu);
  EXPECT_EQ(canvas.Pixels(2, 1), (TColor{0x12, 0x34, 0x56}));
}

TEST(Canvas, PixelsOutsideTheBitmapReadWhite) {
  TCanvas canvas(3, 2);
  canvas.Brush.Color = clBlack;
  // Everything inside turns black, so a white reading can only come from the rule for outside
  // points.
  canvas.FillRect(Rect(kMin, kMin, kMax, kMax));
  const TPoint outside[] = {{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {kMin, kMin}, {kMax, kMax}};
  for (const TPoint& point : outside) {
    EXPECT_EQ(canvas.Pixels(point.X, point.Y), clWhite) << point.X << ", " << point.Y;
  }
  EXPECT_EQ(canvas.Pixels(2, 1), clBlack);

  // A bitmap without pixels is all outside.
  for (const auto& [width, height] : {std::pair{0, 0}, std::pair{0, 3}, std::pair{4, 0}}) {
    TCanvas empty(width, height);
    empty.FillRect(Rect(kMin, kMin, kMax, kMax));
    empty.LineTo(5, 5);
    EXPECT_EQ(empty.Pixels(0, 0), clWhite) << width << " x " << height;
  }
}

struct FillCase {
  const char* name;
  TRect rect;
  std::string picture;            // the whole 6 × 4 canvas afterwards
  std::optional<TRect> reported;  // what OnChange was told, if anything
};

// Rectangles are half-open: Rect(1, 1, 4, 3) fills x 1..3 and y 1..2. The report holds what is
// left after clipping, so Rect(-2, -5, 2, 2) comes back as Rect(0, 0, 2, 2), and a rectangle with
// nothing left gives no report.
const FillCase kFillCases[] = {
    {"includes left and top, excludes right and bottom", Rect(1, 1, 4, 3),
     "......\n"
     ".rrr..\n"
     ".rrr..\n"
     "......\n",
     Rect(1, 1, 4, 3)},
    {"the last pixel", Rect(5, 3, 6, 4),
     "......\n"
     "......\n"
     "......\n"
     ".....r\n",
     Rect(5, 3, 6, 4)},
    {"empty", Rect(2, 1, 2, 3),
     "......\n"
     "......\n"
     "......\n"
     "......\n",
     std::nullopt},
    {"inverted", Rect(4, 3, 1, 1),
     "......\n"
     "......\n"
     "......\n"
     "......\n",
     std::nullopt},
    {"partly off, clipped", Rect(-2, -5, 2, 2),
     "rr....\n"
     "rr....\n"
     "......\n"
     "......\n",
     Rect(0, 0, 2, 2)},
    {"the whole 32-bit plane", Rect(kMin, kMin, kMax, kMax),
     "rrrrrr\n"
     "rrrrrr\n"
     "rrrrrr\n"
     "rrrrrr\n",
     Rect(0, 0, 6, 4)},
    {"ending just before the bitmap", Rect(kMin, kMin, 0, kMax),
     "......\n"
     "......\n"
     "......\n"
     "......\n",
     std::nullopt},
    {"starting just after the bitmap", Rect(0, 4, kMax, kMax),
     "......\n"
     "......\n"
     "......\n"
     "......\n",
     std::nullopt},
};

TEST(CanvasFillRect, FillsWithTheBrushAndReportsTheClippedRect) {
  for (const FillCase& fillCase : kFillCases) {
    SCOPED_TRACE(fillCase.name);
    TCanvas canvas(6, 4);
    canvas.Brush.Color = clRed;
    // A list rather than the latest value, so that a second or an unwanted report fails the
    // comparison.
    std::vector<TRect> reports;
    canvas.OnChange = [&](const TRect& changed) { reports.push_back(changed); };
    canvas.FillRect(fillCase.rect);
    EXPECT_EQ(Picture(canvas), fillCase.picture);
    const std::vector<TRect> expected =
        fillCase.reported ? std::vector<TRect>{*fillCase.reported} : std::vector<TRect>{};
    EXPECT_EQ(reports, expected);
  }
}

TEST(CanvasOnChange, ReportsEachLineThatPaintsOnceAndNothingElse) {
  TCanvas canvas(6, 4);
  std::vector<TRect> reports;
  canvas.OnChange = [&](const TRect& changed) { reports.push_back(changed); };
  canvas.MoveTo(4, 3);
  // At x 4, 3, 2, 1 the ideal y is 3, 2.5, 2, 1.5. Halves go to the larger y, giving 3, 3, 2, 2
  // and so Rect(1, 2, 5, 4).
  canvas.LineTo(0, 1);      // paints x 1..4, y 2..3
  canvas.LineTo(0, 1);      // zero length: nothing
  canvas.LineTo(-10, 1);    // leaves the bitmap at once: only its first pixel
  canvas.LineTo(-10, 100);  // wholly off: nothing
  canvas.MoveTo(kMax, 2);
  canvas.Pen.Width = 2;
  canvas.LineTo(kMin, 2);  // clipped on both sides
  const std::vector<TRect> expected = {Rect(1, 2, 5, 4), Rect(0, 1, 1, 2), Rect(0, 1, 6, 3)};
  EXPECT_EQ(reports, expected);
}

}  // namespace
}  // namespace canvas
