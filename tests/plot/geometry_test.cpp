#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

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

}  // namespace
