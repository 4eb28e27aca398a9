#pragma once

namespace plot {

// The animation's step: while current < target, t advances by 0.01, the sum
// formed in extended precision and stored back as a double; at or beyond
// the target it stays where it is.
double AdvanceAngle(double current, double target);

}  // namespace plot
