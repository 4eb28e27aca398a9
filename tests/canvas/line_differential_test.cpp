#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "canvas/canvas.h"
#include "reference_line.h"

namespace canvas {
namespace {

using test::ReferenceCanvas;

constexpr int32_t kWidth = 40;
constexpr int32_t kHeight = 30;

using CoordinateSource = std::function<int32_t(std::mt19937&)>;

// Mostly around the bitmap, so that segments cross, touch and miss it.
int32_t NearCoordinate(std::mt19937& random) {
  if (random() % 2 == 0) return std::uniform_int_distribution<int32_t>(-5, 45)(random);
  return std::uniform_int_distribution<int32_t>(-3000, 3000)(random);
}

// Near the bitmap, about a billion away, or at the ends of the 32-bit range,
// so that long segments cross the bitmap at all sorts of slopes.
int32_t FarCoordinate(std::mt19937& random) {
  switch (random() % 4) {
    case 0:
      return std::uniform_int_distribution<int32_t>(-5, 45)(random);
    case 1:
      return std::uniform_int_distribution<int32_t>(-1000001000, -999999000)(random);
    case 2:
      return std::uniform_int_distribution<int32_t>(999999000, 1000001000)(random);
    default:
      return random() % 2 == 0 ? INT32_MIN + int32_t(random() % 8)
                               : INT32_MAX - int32_t(random() % 8);
  }
}

struct DifferentialCase {
  const char* name;
  int32_t penWidth;
  TPenStyle penStyle;
  CoordinateSource coordinate;
};

// Chains of LineTo's with an occasional MoveTo, pen colour alternating so
// that the order of painting shows; after every segment the whole bitmap and
// the OnChange rectangle must match the reference.
void CheckAgainstReference(const DifferentialCase& differentialCase) {
  SCOPED_TRACE(differentialCase.name);
  std::mt19937 random(20240611);
  TCanvas canvas(kWidth, kHeight);
  ReferenceCanvas reference(kWidth, kHeight);
  canvas.Pen.Width = differentialCase.penWidth;
  canvas.Pen.Style = differentialCase.penStyle;
  canvas.Brush.Color = clYellow;
  TRect reported;
  canvas.OnChange = [&](const TRect& changed) { reported = changed; };

  for (int segment = 0; segment < 3000; ++segment) {
    const int32_t x = differentialCase.coordinate(random);
    const int32_t y = differentialCase.coordinate(random);
    if (random() % 5 == 0) {
      canvas.MoveTo(x, y);
      reference.MoveTo(x, y);
      continue;
    }
    canvas.Pen.Color = segment % 2 == 0 ? clBlack : clRed;
    const TPoint from = canvas.PenPos();
    reported = TRect{};
    canvas.LineTo(x, y);
    const TRect painted = reference.LineTo(x, y, canvas.Pen, canvas.Brush);

    SCOPED_TRACE(testing::Message() << "segment " << segment << ": (" << from.X << ", " << from.Y
                                    << ") to (" << x << ", " << y << ")");
    ASSERT_EQ(reported, painted);
    for (int32_t row = 0; row < kHeight; ++row) {
      for (int32_t column = 0; column < kWidth; ++column) {
        ASSERT_EQ(canvas.Pixels(column, row).Pixel(), reference.Pixel(column, row))
            << "at (" << column << ", " << row << ")";
      }
    }
  }
}

TEST(CanvasLineTo, MatchesAPixelByPixelReference) {
  const DifferentialCase cases[] = {
      {"one pixel, solid, near", 1, psSolid, NearCoordinate},
      {"one pixel, dashed, near", 1, psDash, NearCoordinate},
      {"two pixels, near", 2, psSolid, NearCoordinate},
      {"three pixels, near", 3, psSolid, NearCoordinate},
      {"one pixel, solid, far", 1, psSolid, FarCoordinate},
      {"one pixel, dashed, far", 1, psDash, FarCoordinate},
      {"two pixels, far", 2, psSolid, FarCoordinate},
      {"five pixels, far", 5, psSolid, FarCoordinate},
  };
  for (const DifferentialCase& differentialCase : cases) CheckAgainstReference(differentialCase);
}

}  // namespace
}  // namespace canvas
