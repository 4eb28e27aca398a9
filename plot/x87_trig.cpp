#include "plot/x87_trig.h"

#include <cmath>

namespace plot {

#if defined(__x86_64__) || defined(__i386__)

namespace {

// fsincos leaves the argument untouched and sets C2 when |x| >= 2^63; such
// arguments go to the library instead.
constexpr unsigned short ArgumentOutOfRange = 0x0400;

}  // namespace

SineCosine X87SineCosine(long double radians) {
  long double sine;
  long double cosine;
  unsigned short status;
  asm("fsincos\n\tfnstsw %2" : "=t"(cosine), "=u"(sine), "=a"(status) : "0"(radians));
  if (status & ArgumentOutOfRange) return {std::sin(radians), std::cos(radians)};
  return {sine, cosine};
}

#else

SineCosine X87SineCosine(long double radians) { return {std::sin(radians), std::cos(radians)}; }

#endif

}  // namespace plot
