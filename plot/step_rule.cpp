#include "plot/step_rule.h"

#include "plot/constants.h"

namespace plot {

double AdvanceAngle(double current, double target) {
  if (current < target) return ToDouble(current + AngleStep);
  return current;
}

}  // namespace plot
