/*
 * Checks the pixels that LineTo paints, for one-pixel and for wider pens, against hand-written
 * pictures. Both tables go through CheckLineCase, which draws a path on a fresh canvas and then
 * compares the picture, the final pen position, and the union of the rectangles sent to OnChange
 * with the bounds of the painted pixels. The pen stays black on a white background, so those
 * bounds can be read from the canvas itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "canvas_picture.h"

namespace canvas {
namespace {

using test::NonWhiteBounds;
using test::Picture;

// A line between these ends spans 2^32 - 1 on an axis, more than int32_t can hold, so 32-bit
// differences would overflow. The cases named huge use such ends, or ends 2^30 away, to check that
// clipping keeps the exact slope.
constexpr int32_t kMin = INT32_MIN;
constexpr int32_t kMax = INT32_MAX;

struct LineCase {
  const char* name;
  int32_t width;
  // Must not be empty, because front() and back() are called on it.
  std::vector<TPoint> path;  // MoveTo the first point, LineTo the others
  std::string picture;       // the whole 7 × 5 canvas afterwards
};

// Draws the case on a fresh 7 × 5 canvas and checks the picture and that
// the areas OnChange reported add up to exactly the painted area.
void CheckLineCase(const LineCase& lineCase) {
  SCOPED_TRACE(lineCase.name);
  TCanvas canvas(7, 5);
  canvas.Pen.Width = lineCase.width;
  std::optional<TRect> reported;
  canvas.OnChange = [&](const TRect& changed) {
    // A segment that paints nothing must stay silent rather than report an empty rectangle.
    EXPECT_FALSE(changed.IsEmpty());
    // The first rectangle is taken as it is, since merging it with one of all zeros would pull the
    // union to the top left corner.
    if (!reported) {
      reported = changed;
      return;
    }
    // For the chain (0, 0), (3, 0), (3, 3), (0, 3) the reports are Rect(0, 0, 3, 1), Rect(3, 0, 4,
    // 3) and Rect(1, 3, 4, 4), and their union is Rect(0, 0, 4, 4). The union does not show how
    // many reports came.
    reported->Left = std::min(reported->Left, changed.Left);
    reported->Top = std::min(reported->Top, changed.Top);
    reported->Right = std::max(reported->Right, changed.Right);
    reported->Bottom = std::max(reported->Bottom, changed.Bottom);
  };
  canvas.MoveTo(lineCase.path.front().X, lineCase.path.front().Y);
  for (size_t i = 1; i < lineCase.path.size(); ++i) {
    canvas.LineTo(lineCase.path[i].X, lineCase.path[i].Y);
  }

  EXPECT_EQ(Picture(canvas), lineCase.picture);
  // The pen ends at the last point even when that lies far off the canvas or nothing was painted.
  EXPECT_EQ(canvas.PenPos(), lineCase.path.back());
  // A report that is too large fails here as well as one that is too small. With no report and a
  // blank picture, both sides are TRect{}.
  EXPECT_EQ(reported.value_or(TRect{}), NonWhiteBounds(canvas));
}

// One-pixel pen: one pixel per major step, halves rounding down (x-major)
// or right (y-major), the end pixel left out.
// clang-format off
const LineCase kThinLineCases[] = {
    {"east, descending", 1, {{1, 1}, {6, 3}},
     ".......\n"
     ".##....\n"
     "...##..\n"
     ".....#.\n"
     ".......\n"},
    {"west, ascending: the reverse of the previous, ends swapped", 1, {{6, 3}, {1, 1}},
     ".......\n"
     "..#....\n"
     "...##..\n"
     ".....##\n"
     ".......\n"},
    {"west, descending", 1, {{6, 1}, {0, 3}},
     ".......\n"
     ".....##\n"
     "..###..\n"
     ".#.....\n"
     ".......\n"},
    {"east, ascending, halves round down", 1, {{0, 4}, {6, 1}},
     ".......\n"
     ".......\n"
     "....##.\n"
     "..##...\n"
     "##.....\n"},
    {"south, leaning right, halves round right", 1, {{1, 0}, {3, 4}},
     ".#.....\n"
     "..#....\n"
     "..#....\n"
     "...#...\n"
     ".......\n"},
    {"south, leaning left", 1, {{5, 0}, {2, 4}},
     ".....#.\n"
     "....#..\n"
     "....#..\n"
     "...#...\n"
     ".......\n"},
    {"north, leaning right", 1, {{2, 4}, {4, 0}},
     ".......\n"
     "....#..\n"
     "...#...\n"
     "...#...\n"
     "..#....\n"},
    {"north, leaning left", 1, {{4, 4}, {3, 0}},
     ".......\n"
     "...#...\n"
     "....#..\n"
     "....#..\n"
     "....#..\n"},
    {"45 degrees", 1, {{1, 0}, {5, 4}},
     ".#.....\n"
     "..#....\n"
     "...#...\n"
     "....#..\n"
     ".......\n"},
    {"horizontal, leftward", 1, {{5, 2}, {1, 2}},
     ".......\n"
     ".......\n"
     "..####.\n"
     ".......\n"
     ".......\n"},
    {"vertical, upward", 1, {{3, 4}, {3, 0}},
     ".......\n"
     "...#...\n"
     "...#...\n"
     "...#...\n"
     "...#...\n"},
    {"zero length draws nothing", 1, {{3, 2}, {3, 2}},
     ".......\n"
     ".......\n"
     ".......\n"
     ".......\n"
     ".......\n"},
    {"one step draws its first pixel", 1, {{3, 2}, {4, 2}},
     ".......\n"
     ".......\n"
     "...#...\n"
     ".......\n"
     ".......\n"},
    {"a chain paints each vertex once", 1, {{0, 0}, {3, 0}, {3, 3}, {0, 3}},
     "####...\n"
     "...#...\n"
     "...#...\n"
     ".###...\n"
     ".......\n"},
    {"partly off, entering from the left", 1, {{-4, 0}, {4, 4}},
     ".......\n"
     ".......\n"
     "#......\n"
     ".##....\n"
     "...#...\n"},
    {"partly off, leaving through the corner", 1, {{4, 2}, {10, 8}},
     ".......\n"
     ".......\n"
     "....#..\n"
     ".....#.\n"
     "......#\n"},
    {"wholly off, just missing the corner", 1, {{-3, 2}, {2, -3}},
     ".......\n"
     ".......\n"
     ".......\n"
     ".......\n"
     ".......\n"},
    {"wholly off to the right", 1, {{7, 0}, {9, 4}},
     ".......\n"
     ".......\n"
     ".......\n"
     ".......\n"
     ".......\n"},
    {"huge: corner to corner of the 32-bit plane", 1, {{kMin, kMin}, {kMax, kMax}},
     "#......\n"
     ".#.....\n"
     "..#....\n"
     "...#...\n"
     "....#..\n"},
    {"huge: the other diagonal misses the bitmap", 1, {{kMax, kMin}, {kMin, kMax}},
     ".......\n"
     ".......\n"
     ".......\n"
     ".......\n"
     ".......\n"},
    {"huge: horizontal across", 1, {{kMax, 3}, {kMin, 3}},
     ".......\n"
     ".......\n"
     ".......\n"
     "#######\n"
     ".......\n"},
    {"huge: vertical across", 1, {{2, kMin}, {2, kMax}},
     "..#....\n"
     "..#....\n"
     "..#....\n"
     "..#....\n"
     "..#....\n"},
    {"huge: slope one half, ends 2^30 away", 1,
     {{3 - (1 << 30), 2 - (1 << 29)}, {3 + (1 << 30), 2 + (1 << 29)}},
     ".......\n"
     "##.....\n"
     "..##...\n"
     "....##.\n"
     "......#\n"},
    {"huge: slope two, ends 2^30 away", 1,
     {{3 - (1 << 29), 2 - (1 << 30)}, {3 + (1 << 29), 2 + (1 << 30)}},
     "..#....\n"
     "...#...\n"
     "...#...\n"
     "....#..\n"
     "....#..\n"},
    {"huge: along the bottom edge of the plane", 1, {{kMin, kMax}, {kMax, kMax}},
     ".......\n"
     ".......\n"
     ".......\n"
     ".......\n"
     ".......\n"},
};
// clang-format on

TEST(CanvasLineTo, OnePixelPenLightsTheRoundedIdealLine) {
  // From (0, 4) to (6, 1) the ideal y at x 0..5 is 4, 3.5, 3, 2.5, 2, 1.5. Halves go to the larger
  // y, so the pixels are at 4, 4, 3, 3, 2, 2, and (6, 1) is left out. On the huge diagonal that
  // misses, x + y stays at kMax + kMin = -1, while a pixel of the bitmap has a sum of at least 0.
  for (const LineCase& lineCase : kThinLineCases) CheckLineCase(lineCase);
}

// Wider pens: a Width × Width square at every step, ends included; the
// two-pixel square covers x-1..x and y-1..y.
// clang-format off
const LineCase kWideLineCases[] = {
    {"horizontal", 2, {{1, 2}, {4, 2}},
     ".......\n"
     "#####..\n"
     "#####..\n"
     ".......\n"
     ".......\n"},
    {"45 degrees", 2, {{1, 1}, {4, 4}},
     "##.....\n"
     "###....\n"
     ".###...\n"
     "..###..\n"
     "...##..\n"},
    {"shallow", 2, {{1, 1}, {5, 3}},
     "##.....\n"
     "####...\n"
     ".#####.\n"
     "...###.\n"
     ".......\n"},
    {"steep, upward", 2, {{2, 4}, {3, 1}},
     "..##...\n"
     "..##...\n"
     ".###...\n"
     ".##....\n"
     ".##....\n"},
    {"zero length marks a dot", 2, {{3, 2}, {3, 2}},
     ".......\n"
     "..##...\n"
     "..##...\n"
     ".......\n"
     ".......\n"},
    {"a chain has no gap at the corner", 2, {{1, 1}, {4, 1}, {4, 3}},
     "#####..\n"
     "#####..\n"
     "...##..\n"
     "...##..\n"
     ".......\n"},
    {"partly off the top left", 2, {{-1, -1}, {2, 2}},
     "##.....\n"
     "###....\n"
     ".##....\n"
     ".......\n"
     ".......\n"},
    {"three pixels wide, centred", 3, {{1, 2}, {4, 2}},
     ".......\n"
     "######.\n"
     "######.\n"
     "######.\n"
     ".......\n"},
    {"huge: horizontal across, two wide", 2, {{kMin, 0}, {kMax, 0}},
     "#######\n"
     ".......\n"
     ".......\n"
     ".......\n"
     ".......\n"},
    {"huge: the widest pen covers everything", kMax, {{3, 2}, {3, 2}},
     "#######\n"
     "#######\n"
     "#######\n"
     "#######\n"
     "#######\n"},
    {"huge: the widest pen far away covers nothing", kMax, {{kMin, kMin}, {kMin, kMax}},
     ".......\n"
     ".......\n"
     ".......\n"
     ".......\n"
     ".......\n"},
};
// clang-format on

TEST(CanvasLineTo, WidePenStampsASquareAtEveryStepEndsIncluded) {
  // The three-pixel pen covers x - 1..x + 1, so a line from x = 1 to 4 fills columns 0..5, where
  // the two-pixel pen fills 0..4. In the shallow case the squares stand at (1, 1), (2, 2), (3, 2),
  // (4, 3) and (5, 3), and their overlap makes the stepped picture. A pen kMax wide reaches about
  // 2^30 to each side: from (3, 2) it covers the canvas, but at x = kMin its right edge is still
  // near -2^30.
  for (const LineCase& lineCase : kWideLineCases) CheckLineCase(lineCase);
}

}  // namespace
}  // namespace canvas
