#pragma once

namespace plot {

// Sine and cosine of an extended argument in radians, computed by the FPU's
// own fsin/fcos as the program always has, so a point comes out the same
// whatever the compiler folds at build time.
long double X87Sine(long double radians);
long double X87Cosine(long double radians);

}  // namespace plot
