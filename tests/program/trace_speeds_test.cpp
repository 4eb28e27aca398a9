/*
 * Pins the table of trace speeds, its order and decimal-comma labels, and checks that looking up a
 * factor finds exactly those entries.
 */
#include "program/trace_speeds.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(TraceSpeeds, FiveSpeedsFromAQuarterToFourTimesTheTracesOwnPace) {
  struct Case {
    double factor;
    std::string_view label;
  };
  const Case cases[] = {{0.25, "0,25×"}, {0.5, "0,5×"}, {1, "1×"}, {2, "2×"}, {4, "4×"}};
  // A shorter table would be indexed past its end below.
  ASSERT_EQ(program::TraceSpeeds.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(program::TraceSpeeds[i].factor, cases[i].factor);
    EXPECT_EQ(program::TraceSpeeds[i].label, cases[i].label);
    ASSERT_TRUE(program::TraceSpeedOfFactor(cases[i].factor));
    EXPECT_EQ(program::TraceSpeedOfFactor(cases[i].factor)->label, cases[i].label);
  }
  EXPECT_EQ(program::NormalTraceSpeed, 1.0);
  // 1.0000001 must miss: the lookup doesn't round to the nearest speed.
  for (double other : {0.0, -1.0, 3.0, 0.3, 8.0, 1.0000001}) {
    EXPECT_FALSE(program::TraceSpeedOfFactor(other)) << other;
  }
}

}  // namespace
