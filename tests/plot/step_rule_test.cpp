#include <gtest/gtest.h>

#include "plot/plot.h"

namespace {

struct StepRun {
  int steps;
  double last;
};

// Steps from the start value the way the animation does, until the rule
// stops advancing.
StepRun StepFromStart(double target) {
  StepRun run{0, plot::StartAngle};
  for (double next = plot::AdvanceAngle(run.last, target); next != run.last;
       next = plot::AdvanceAngle(run.last, target)) {
    run.last = next;
    ++run.steps;
  }
  return run;
}

TEST(StepRule, ReachesThirtyInTheWorkedNumberOfSteps) {
  const StepRun run = StepFromStart(30);
  EXPECT_EQ(run.steps, 2990);
  EXPECT_EQ(run.last, 30.00000000000189);
}

TEST(StepRule, OvershootsTenBecauseTheSumStaysJustBelowIt) {
  const StepRun run = StepFromStart(10);
  EXPECT_EQ(run.steps, 991);
  EXPECT_EQ(run.last, 10.009999999999831);
}

TEST(StepRule, NeverAdvancesAtOrBelowTheStart) {
  for (double target : {0.1, 0.05, 0.0, -3.0}) {
    EXPECT_EQ(plot::AdvanceAngle(0.1, target), 0.1) << target;
  }
}

TEST(StepRule, AddsTheStepInExtendedPrecision) {
  // 0.1 + 0.01 rounded once from the extended sum, not from double + double.
  EXPECT_EQ(plot::AdvanceAngle(0.1, 1), static_cast<double>(0.1 + 0.01L));
  EXPECT_EQ(plot::AdvanceAngle(0.1, 0.10000000000000002), 0.11);
}

}  // namespace
