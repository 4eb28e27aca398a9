#pragma once

#include <cstdint>

namespace plot {

// An x87 extended value taken apart: value = significand × 2^(exponent − 63),
// the significand's top bit set for every finite non-zero value.
struct ExtendedParts {
  bool negative = false;
  int32_t exponent = 0;
  uint64_t significand = 0;
};

struct SineCosineParts {
  ExtendedParts sine;
  ExtendedParts cosine;
};

// Sine and cosine as the x87's fsincos gives them, for a finite argument of
// magnitude under 2^63, in integer arithmetic alone: the argument reduced
// exactly by the 66-bit π the FPU reduces with, then both series summed to
// 127 bits and rounded to the nearest 64-bit significand. Where the FPU's
// own last bit differs from the correctly rounded one, this may be one
// unit in the last place off; points, truncated to whole pixels, come out
// the same.
SineCosineParts SoftSineCosine(const ExtendedParts& radians);

}  // namespace plot
