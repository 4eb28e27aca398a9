#pragma once

#include "plot/extended.h"

namespace plot {

struct SineCosine {
  Extended sine;
  Extended cosine;
};

// Sine and cosine of an extended argument in radians, computed together by
// the FPU's own fsincos as the program always has, so a point comes out the
// same whatever the compiler folds at build time.
SineCosine X87SineCosine(Extended radians);

}  // namespace plot
