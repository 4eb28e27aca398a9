/*
 * Fixes a trace's target angle and steps towards it, one tick per call.
 */
#include "plot/step_rule.h"

#include "plot/constants.h"
#include "plot/float_errors.h"

namespace plot {

double TargetAngleFromEntry(Extended entry) {
  return StoreDouble(StoreDouble(entry) / AngleDivisor);
}

double AdvanceAngle(double current, double target) {
  // The last step may pass the target: with target 1, 0.995 becomes about 1.005.
  if (current < target) return ToDouble(current + AngleStep);
  return current;
}

}  // namespace plot
