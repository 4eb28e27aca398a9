#include <gtest/gtest.h>

#include <cmath>

#include "plot/x87_trig.h"

namespace {

TEST(X87SineCosine, AgreesWithTheLibraryWithinRoundingForPlotAngles) {
  for (long double t : {0.0L, 0.1L, 0.11L, 1.0L, 3.14L, 30.0L}) {
    const plot::SineCosine angle = plot::X87SineCosine(t);
    EXPECT_NEAR(angle.sine, std::sin(t), 1e-17L) << t;
    EXPECT_NEAR(angle.cosine, std::cos(t), 1e-17L) << t;
  }
}

// Arguments the FPU refuses must not leave its register stack unbalanced:
// the library's answers that follow would come out NaN.
TEST(X87SineCosine, HandsArgumentsBeyondTheFpuRangeToTheLibrary) {
  for (long double t : {1e19L, -4e25L, 1e300L, 0x1p63L, -0x1p63L}) {
    const plot::SineCosine angle = plot::X87SineCosine(t);
    EXPECT_EQ(angle.sine, std::sin(t)) << t;
    EXPECT_EQ(angle.cosine, std::cos(t)) << t;
  }
}

TEST(X87SineCosine, GivesNotANumberForInfinityAndNotANumber) {
  for (long double t : {INFINITY, -INFINITY, NAN}) {
    const plot::SineCosine angle = plot::X87SineCosine(t);
    EXPECT_TRUE(std::isnan(angle.sine)) << t;
    EXPECT_TRUE(std::isnan(angle.cosine)) << t;
  }
}

TEST(X87SineCosine, StaysWithinTheUnitCircleJustBelowTheFpuLimit) {
  const long double t = std::nextafter(0x1p63L, 0.0L);
  const plot::SineCosine angle = plot::X87SineCosine(t);
  EXPECT_NEAR(angle.sine * angle.sine + angle.cosine * angle.cosine, 1.0L, 1e-15L);
  // The FPU is still in order afterwards.
  EXPECT_EQ(plot::X87SineCosine(1e19L).sine, std::sin(1e19L));
}

}  // namespace
