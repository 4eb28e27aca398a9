#pragma once

namespace plot {

struct SineCosine {
  long double sine;
  long double cosine;
};

// Sine and cosine of an extended argument in radians, computed together by
// the FPU's own fsincos as the program always has, so a point comes out the
// same whatever the compiler folds at build time.
SineCosine X87SineCosine(long double radians);

}  // namespace plot
