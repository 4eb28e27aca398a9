#pragma once

#include "plot/extended.h"

namespace plot {

// The target angle for an angle entry, which is in hundredths: the entry
// stored as a double, divided by 100 and stored again. Raises EOverflow
// for an entry beyond the double range.
double TargetAngleFromEntry(Extended entry);

// The animation's step: while current < target, t advances by 0.01, the sum
// formed in extended precision and stored back as a double; at or beyond
// the target it stays where it is.
double AdvanceAngle(double current, double target);

}  // namespace plot
