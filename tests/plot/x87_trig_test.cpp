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

TEST(X87SineCosine, HandsArgumentsBeyondTheFpuRangeToTheLibrary) {
  for (long double t : {1e19L, -4e25L, 1e300L}) {
    const plot::SineCosine angle = plot::X87SineCosine(t);
    EXPECT_EQ(angle.sine, std::sin(t)) << t;
    EXPECT_EQ(angle.cosine, std::cos(t)) << t;
  }
}

}  // namespace
