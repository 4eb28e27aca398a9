#include "plot/quick_spiral_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>

#include "plot/constants.h"
#include "plot/geometry.h"
#include "plot/step_rule.h"

namespace {

const plot::PlotFrame Picture(561, 577);

// The extended arithmetic on the FPU is what the quick way must match.
class QuickSpiralPoint : public testing::Test {
 protected:
  void SetUp() override {
    if (!plot::HardwareExtended) GTEST_SKIP() << "no x87 to compare with";
  }

  // Whether the quick way answered, after checking that its answer, if
  // any, is the extended one.
  static bool Matches(const plot::PlotFrame& frame, double a, double t) {
    const std::optional<plot::PixelPoint> quick = plot::QuickSpiralPoint(frame, a, t);
    if (!quick) return false;
    const plot::PixelPoint exact = plot::SpiralPoint(frame, a, t);
    EXPECT_EQ(quick->x, exact.x) << "a = " << a << ", t = " << t;
    EXPECT_EQ(quick->y, exact.y) << "a = " << a << ", t = " << t;
    return true;
  }
};

TEST_F(QuickSpiralPoint, AnswersAlmostEveryTickOfTheTypicalRoadsAsTheFpuDoes) {
  for (const double a : {5.0, -5.0, 0.37, 2000.0}) {
    SCOPED_TRACE(a);
    int ticks = 0;
    int answered = 0;
    for (double t = plot::StartAngle; t < 30; t = plot::AdvanceAngle(t, 30), ++ticks)
      answered += Matches(Picture, a, t);
    EXPECT_GE(answered, ticks * 99 / 100);
  }
}

TEST_F(QuickSpiralPoint, NeverAnswersOtherwiseThanTheFpu) {
  std::mt19937_64 engine(20261218);
  std::uniform_real_distribution<double> exponent(-3, 9);
  std::uniform_real_distribution<double> angle(-0x1p21, 0x1p21);
  std::uniform_int_distribution<int32_t> size(1, 4000);
  int answered = 0;
  constexpr int Draws = 300000;
  for (int draw = 0; draw < Draws; ++draw) {
    const double a = std::copysign(std::pow(10.0, exponent(engine)), double(engine() % 2) - 0.5);
    // The trace's own angles, small ones and any.
    const double t = draw % 3 == 0   ? plot::StartAngle + 0.01 * double(engine() % 100000)
                     : draw % 3 == 1 ? std::ldexp(double(engine() % 1000 + 1), -10)
                                     : angle(engine);
    const plot::PlotFrame frame = draw % 2 ? Picture : plot::PlotFrame(size(engine), size(engine));
    answered += Matches(frame, a, t);
    if (testing::Test::HasFailure()) return;
  }
  EXPECT_GT(answered, Draws / 2) << "the quick way answers too seldom to be worth having";
}

// Where a coordinate lies within a hair of a whole pixel, or the numbers
// leave the range whose error is bounded, the extended arithmetic decides.
TEST_F(QuickSpiralPoint, StandsAsideWhereTheDoublesCannotTell) {
  const double t = 1;
  const double p = (plot::ToDouble(plot::PiApprox) * t) / plot::DegreesFactor;
  const double onAWholePixel = 100 * p / std::cos(t);
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    double a;
    double t;
  };
  for (const Case& c : {Case{"on a whole pixel", onAWholePixel, t},
                        Case{"a hair past it", std::nextafter(onAWholePixel, 1000.0), t},
                        Case{"t = 0", 5, 0}, Case{"a far angle", 5, 0x1p40},
                        Case{"a far radius", 1e12, 1}, Case{"an infinite coefficient", infinity, 1},
                        Case{"a coefficient not a number", std::nan(""), 1}}) {
    EXPECT_FALSE(plot::QuickSpiralPoint(Picture, c.a, c.t)) << c.what;
  }
}

}  // namespace
