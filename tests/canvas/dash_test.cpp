/*
 * Checks the dashed pen: which pixels take the pen colour and which the brush colour, and how the
 * count behind the pattern carries on through LineTo and clipping. The row cases replay MoveTo and
 * LineTo commands on a canvas one pixel high. The slope test reads whole lines back along their
 * longer axis, and the last test shows that a wider pen ignores the dash style.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "canvas_picture.h"

namespace canvas {
namespace {

using test::Picture;
using test::PixelCharacter;

// Pixels off the canvas still count. A start at x = -10 has used 10 of the 18 pen pixels by x = 0,
// so 8 remain visible; from -1000000000 the remainder is 1000000000 % 24 = 16, which leaves 2.
struct DashCase {
  const char* name;
  // Each entry is a MoveTo when `move` is set, else a LineTo.
  struct Command {
    bool move;
    int32_t x;
    int32_t y;
  };
  std::vector<DashCase::Command> commands;
  std::string row;  // the 30 × 1 canvas afterwards
};

// 18 pen pixels, 6 brush pixels, counted along the path from the last MoveTo.
const DashCase kDashCases[] = {
    {"one segment", {{true, 0, 0}, {false, 30, 0}}, "##################yyyyyy######\n"},
    {"continues across LineTo",
     {{true, 0, 0}, {false, 7, 0}, {false, 20, 0}, {false, 30, 0}},
     "##################yyyyyy######\n"},
    {"leftward", {{true, 29, 0}, {false, -1, 0}}, "######yyyyyy##################\n"},
    {"counts the clipped pixels",
     {{true, -10, 0}, {false, 30, 0}},
     "########yyyyyy################\n"},
    {"counts a billion clipped pixels",
     {{true, -1000000000, 0}, {false, 30, 0}},
     "##yyyyyy##################yyyy\n"},
    {"counts a clipped segment of the chain",
     {{true, 0, 0}, {false, 0, -5}, {false, -5, 0}, {false, 30, 0}},
     "###yyyyyy##################yyy\n"},
    {"MoveTo restarts the pattern",
     {{true, 0, 0}, {false, 10, 0}, {true, 10, 0}, {false, 30, 0}},
     "############################yy\n"},
};

TEST(CanvasDashedPen, PaintsTheGapsInTheBrushColour) {
  for (const DashCase& dashCase : kDashCases) {
    SCOPED_TRACE(dashCase.name);
    TCanvas canvas(30, 1);
    canvas.Pen.Style = psDash;
    // A white brush would hide the gaps against the white background.
    canvas.Brush.Color = clYellow;
    for (const DashCase::Command& command : dashCase.commands) {
      if (command.move) {
        canvas.MoveTo(command.x, command.y);
      } else {
        canvas.LineTo(command.x, command.y);
      }
    }
    EXPECT_EQ(Picture(canvas), dashCase.row);
  }
}

// The pattern counts major-axis steps whatever the slope, so walking the
// lit pixels in order shows the same rhythm for every direction.
TEST(CanvasDashedPen, CountsOnePerMajorStepAtEverySlope) {
  // One period of 24 and the first 6 pixels of the next dash: 30 in all, the major-axis length of
  // each direction below.
  const std::string rhythm = "##################yyyyyy######";
  const struct {
    const char* name;
    TPoint from;
    TPoint to;
  } directions[] = {
      {"down", {3, 0}, {3, 30}},         {"up", {3, 29}, {3, -1}},
      {"steep right", {0, 0}, {15, 30}}, {"steep left", {29, 29}, {14, -1}},
      {"diagonal", {0, 0}, {30, 30}},    {"shallow", {0, 29}, {30, 9}},
  };
  for (const auto& direction : directions) {
    SCOPED_TRACE(direction.name);
    TCanvas canvas(30, 30);
    canvas.Pen.Style = psDash;
    canvas.Brush.Color = clYellow;
    canvas.MoveTo(direction.from.X, direction.from.Y);
    canvas.LineTo(direction.to.X, direction.to.Y);

    // A tie counts as x-major; on an exact diagonal either axis gives the same walk.
    const bool xMajor =
        std::abs(direction.to.X - direction.from.X) >= std::abs(direction.to.Y - direction.from.Y);
    const int32_t majorFrom = xMajor ? direction.from.X : direction.from.Y;
    // The walk must go the way the line was drawn, since the rhythm read backwards has its gap
    // after 6 pixels instead of 18.
    const int32_t majorStep = (xMajor ? direction.to.X : direction.to.Y) > majorFrom ? 1 : -1;
    std::string walked;
    for (int32_t step = 0; step < 30; ++step) {
      const int32_t major = majorFrom + step * majorStep;
      for (int32_t minor = 0; minor < 30; ++minor) {
        const TColor color = xMajor ? canvas.Pixels(major, minor) : canvas.Pixels(minor, major);
        // Each step should hold one lit pixel, so a missing or doubled pixel changes the length of
        // the string too.
        if (color != clWhite) walked += PixelCharacter(color);
      }
    }
    EXPECT_EQ(walked, rhythm);
  }
}

TEST(CanvasDashedPen, WiderPensDrawSolid) {
  TCanvas canvas(30, 2);
  canvas.Pen.Style = psDash;
  canvas.Pen.Width = 2;
  canvas.Brush.Color = clYellow;
  // The two-pixel pen covers y - 1 and y, so y = 1 fills both rows; a yellow pixel in either would
  // mean that the pen dashed.
  canvas.MoveTo(0, 1);
  canvas.LineTo(30, 1);
  EXPECT_EQ(Picture(canvas),
            "##############################\n"
            "##############################\n");
}

}  // namespace
}  // namespace canvas
