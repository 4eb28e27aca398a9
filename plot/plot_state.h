#pragma once

namespace plot {

// The three numbers that define a plot. Process-wide, zero at start, and
// touched only from the GUI thread.
inline double TargetAngle = 0.0;   // t at which the trace stops: angle entry ÷ 100
inline double CurrentAngle = 0.0;  // t of the last point drawn
inline double CoefficientA = 0.0;  // the coefficient a as read

}  // namespace plot
