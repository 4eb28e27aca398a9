#include "plot/x87_trig.h"

#include <cmath>

namespace plot {

#if defined(__x86_64__) || defined(__i386__)

namespace {

// fsin and fcos leave the argument untouched and set C2 when |x| >= 2^63;
// such arguments go to the library instead.
constexpr unsigned short ArgumentOutOfRange = 0x0400;

}  // namespace

long double X87Sine(long double radians) {
  long double result;
  unsigned short status;
  asm("fsin\n\tfnstsw %1" : "=t"(result), "=a"(status) : "0"(radians));
  return (status & ArgumentOutOfRange) ? std::sin(radians) : result;
}

long double X87Cosine(long double radians) {
  long double result;
  unsigned short status;
  asm("fcos\n\tfnstsw %1" : "=t"(result), "=a"(status) : "0"(radians));
  return (status & ArgumentOutOfRange) ? std::cos(radians) : result;
}

#else

long double X87Sine(long double radians) { return std::sin(radians); }
long double X87Cosine(long double radians) { return std::cos(radians); }

#endif

}  // namespace plot
