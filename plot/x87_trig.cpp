#include "plot/x87_trig.h"

#include <cmath>

namespace plot {

#if defined(__x86_64__) || defined(__i386__)

namespace {

// fsincos refuses |x| >= 2^63: it sets C2 and pushes nothing, so the
// assembly below would read a register stack one short. Such arguments,
// infinities and NaN go to the library before the FPU sees them.
constexpr long double FsincosLimit = 0x1p63L;

}  // namespace

SineCosine X87SineCosine(long double radians) {
  if (!(std::fabs(radians) < FsincosLimit)) return {std::sin(radians), std::cos(radians)};
  long double sine;
  long double cosine;
  asm("fsincos" : "=t"(cosine), "=u"(sine) : "0"(radians));
  return {sine, cosine};
}

#else

SineCosine X87SineCosine(long double radians) { return {std::sin(radians), std::cos(radians)}; }

#endif

}  // namespace plot
