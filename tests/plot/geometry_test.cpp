#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

#include "plot/plot.h"

namespace {

using plot::PixelPoint;
using plot::PlotFrame;
using plot::Segment;

constexpr int32_t PixelMin = std::numeric_limits<int32_t>::min();
constexpr int32_t PixelMax = std::numeric_limits<int32_t>::max();

const PlotFrame Picture(561, 577);

TEST(PlotFrame, OriginIsShiftedFromTheCentre) {
  EXPECT_EQ(Picture.W, 561);
  EXPECT_EQ(Picture.H, 577);
  EXPECT_EQ(Picture.x0, 120);
  EXPECT_EQ(Picture.y0, 338);

  const PlotFrame empty(0, 0);
  EXPECT_EQ(empty.x0, -160);
  EXPECT_EQ(empty.y0, 50);
}

TEST(Geometry, AxesRunInsetFromTheEdges) {
  EXPECT_EQ(plot::HorizontalAxis(Picture), (Segment{{551, 338}, {10, 338}}));
  EXPECT_EQ(plot::VerticalAxis(Picture), (Segment{{120, 567}, {120, 10}}));
}

TEST(Geometry, AsymptoteLiesAtTheOffsetAboveTheOrigin) {
  EXPECT_EQ(plot::AsymptoteOffset(5), 286);
  EXPECT_EQ(plot::AsymptoteSegment(Picture, 5), (Segment{{551, 52}, {10, 52}}));

  EXPECT_EQ(plot::AsymptoteOffset(0), 0);
  EXPECT_EQ(plot::AsymptoteSegment(Picture, 0), plot::HorizontalAxis(Picture));

  EXPECT_EQ(plot::AsymptoteOffset(-5), -286);
  EXPECT_EQ(plot::AsymptoteSegment(Picture, -5), (Segment{{551, 624}, {10, 624}}));
}

struct PointCase {
  double a;
  double t;
  PixelPoint expected;
};

void PrintTo(const PointCase& c, std::ostream* out) { *out << "a=" << c.a << " t=" << c.t; }

class SpiralPointTest : public testing::TestWithParam<PointCase> {};

TEST_P(SpiralPointTest, GivesTheWorkedPixel) {
  const PointCase& c = GetParam();
  EXPECT_EQ(plot::SpiralPoint(Picture, c.a, c.t), c.expected) << "a=" << c.a << " t=" << c.t;
}

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, SpiralPointTest,
    testing::Values(PointCase{5, 0.1, {2970, 52}}, PointCase{5, 0.11, {2708, 53}},
                    PointCase{5, 1, {274, 97}},
                    // cos t · k is −91.235…: truncation goes toward zero, 120 − 91.
                    PointCase{5, 3.14, {29, 338}}, PointCase{5, 30, {121, 347}},
                    // a = 0 puts every point at the origin.
                    PointCase{0, 0.1, {120, 338}}, PointCase{0, 30, {120, 338}},
                    // A negative a mirrors the point through the origin.
                    PointCase{-5, 0.1, {120 - 2850, 338 + 286}},
                    PointCase{-5, 1, {120 - 154, 338 + 241}}));

TEST(SpiralPoint, NegativeCoefficientMirrorsThroughTheOrigin) {
  for (double t = 0.1; t < 30; t += 0.37) {
    const PixelPoint p = plot::SpiralPoint(Picture, 5, t);
    const PixelPoint q = plot::SpiralPoint(Picture, -5, t);
    EXPECT_EQ(p.x - Picture.x0, Picture.x0 - q.x) << t;
    EXPECT_EQ(p.y - Picture.y0, Picture.y0 - q.y) << t;
  }
}

// Coordinates are computed exactly and saturated to the 32-bit range: a point
// beyond it stays beyond the picture instead of wrapping into it, and no
// coefficient makes the geometry raise.
TEST(SpiralPoint, FarPointsSaturateInsteadOfWrapping) {
  // cos t · k is about 3·10^9 here; its low 32 bits would land at x ≈ −1.3·10^9.
  const PixelPoint far = plot::SpiralPoint(Picture, 5.3e6, 0.1);
  EXPECT_EQ(far.x, PixelMax);
  EXPECT_LT(far.y, 0);

  EXPECT_EQ(plot::SpiralPoint(Picture, 1e300, 0.1), (PixelPoint{PixelMax, PixelMin}));
  EXPECT_EQ(plot::SpiralPoint(Picture, -1e300, 0.1), (PixelPoint{PixelMin, PixelMax}));
  // Beyond 64 bits too: the platform's truncation would have raised here.
  EXPECT_EQ(plot::SpiralPoint(Picture, 1e30, 3.14), (PixelPoint{PixelMin, PixelMin}));
  EXPECT_EQ(plot::SpiralPoint(Picture, 1e30, 30), (PixelPoint{PixelMax, PixelMax}));
}

TEST(SpiralPoint, UndefinedCoordinatesLieFarOffTheTopLeft) {
  // t = 0: cos t · k is +∞, sin t · k is 0 · ∞.
  EXPECT_EQ(plot::SpiralPoint(Picture, 5, 0), (PixelPoint{PixelMax, PixelMin}));
  // a = 0 and t = 0: k is 0 ÷ 0.
  EXPECT_EQ(plot::SpiralPoint(Picture, 0, 0), (PixelPoint{PixelMin, PixelMin}));
}

TEST(Geometry, HugeCoefficientsPutTheAsymptoteFarAway) {
  EXPECT_EQ(plot::AsymptoteOffset(1e300), PixelMax);
  EXPECT_EQ(plot::AsymptoteOffset(-1e300), PixelMin);
  EXPECT_EQ(plot::AsymptoteSegment(Picture, 1e300).from.y, PixelMin);
  EXPECT_EQ(plot::AsymptoteSegment(Picture, -1e300).from.y, PixelMax);

  // h itself fits, y0 − h does not: the row saturates rather than wraps.
  const double a = -37480650;  // h = −2147483505
  ASSERT_GT(plot::AsymptoteOffset(a), PixelMin);
  ASSERT_LT(plot::AsymptoteOffset(a), -PixelMax + 338);
  EXPECT_EQ(plot::AsymptoteSegment(Picture, a), (Segment{{551, PixelMax}, {10, PixelMax}}));
}

TEST(Geometry, SaturatePixelTruncatesTowardZeroWithinTheRange) {
  const struct {
    long double position;
    int32_t expected;
  } cases[] = {
      {-91.9L, -91},
      {91.9L, 91},
      {-0.5L, 0},
      {2147483647.0L, PixelMax},
      {2147483647.9L, PixelMax},
      {2147483648.0L, PixelMax},
      {-2147483648.0L, PixelMin},
      {-2147483648.9L, PixelMin},
      {1e4000L, PixelMax},
      {-std::numeric_limits<long double>::infinity(), PixelMin},
      {std::numeric_limits<long double>::quiet_NaN(), PixelMin},
  };
  for (const auto& c : cases) EXPECT_EQ(plot::SaturatePixel(c.position), c.expected) << c.position;
}

}  // namespace

// Where the point settles on the origin for good: from the first step whose
// radius is under a pixel, every later point of the trace, however far, is
// the origin, and before it the rule does not claim so.
TEST(SpiralPoint, RestsAtTheOriginOnceTheRadiusIsUnderAPixel) {
  const PixelPoint origin{Picture.x0, Picture.y0};
  for (const double a : {5.0, -5.0, 0.5, 1234.5, 0.0, 1e-300}) {
    SCOPED_TRACE(a);
    double t = plot::StartAngle;
    while (!plot::SpiralRestsAtOrigin(a, t)) t = plot::AdvanceAngle(t, 1e300);
    // 180 |a| / π′ radians, give or take a step, or where the trace starts.
    EXPECT_NEAR(t, std::max(plot::StartAngle, 180 * std::abs(a) / 3.141592), 0.011);
    for (double later = t; later < t + 50; later = plot::AdvanceAngle(later, 1e300)) {
      ASSERT_EQ(plot::SpiralPoint(Picture, a, later), origin) << later;
    }
    for (const double far : {t * 1.5, 1e9, 1.4e14, 1e17, 0x1p63, 1e300}) {
      EXPECT_TRUE(plot::SpiralRestsAtOrigin(a, far)) << far;
      EXPECT_EQ(plot::SpiralPoint(Picture, a, far), origin) << far;
    }
  }
  EXPECT_FALSE(plot::SpiralRestsAtOrigin(5, 28.6));
  EXPECT_FALSE(plot::SpiralRestsAtOrigin(1e300, 1e300));
  EXPECT_FALSE(plot::SpiralRestsAtOrigin(std::numeric_limits<double>::infinity(), 1e300));
  EXPECT_FALSE(plot::SpiralRestsAtOrigin(5, 0));
}
