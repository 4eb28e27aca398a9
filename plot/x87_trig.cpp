#include "plot/x87_trig.h"

#include <cmath>

#include "plot/soft_sine_cosine.h"

namespace plot {
namespace {

// fsincos refuses |x| >= 2^63: it sets C2 and pushes nothing. Such
// arguments, infinities and NaN go to the library before the FPU sees them.
// A trace never meets one: its angle stops growing at 2^47.
constexpr double FsincosLimit = 0x1p63;

}  // namespace

#if (defined(__x86_64__) || defined(__i386__)) && !defined(SPIRALA_SOFT_EXTENDED)

SineCosine X87SineCosine(Extended radians) {
  if (!(std::fabs(radians) < FsincosLimit)) return {std::sin(radians), std::cos(radians)};
  long double sine;
  long double cosine;
  asm("fsincos" : "=t"(cosine), "=u"(sine) : "0"(radians));
  return {sine, cosine};
}

#else

namespace {

constexpr int32_t ExponentBias = 16383;

ExtendedParts PartsOf(SoftExtended value) {
  const uint16_t signAndExponent = value.SignAndExponent();
  const int32_t biased = signAndExponent & 0x7FFF;
  // A denormal's exponent is that of the smallest normal.
  return {(signAndExponent & 0x8000) != 0, (biased == 0 ? 1 : biased) - ExponentBias,
          value.Significand()};
}

SoftExtended FromParts(const ExtendedParts& parts) {
  const uint16_t sign = parts.negative ? 0x8000 : 0;
  if (parts.significand == 0) return SoftExtended::FromBits(sign, 0);
  return SoftExtended::FromBits(uint16_t(sign | (parts.exponent + ExponentBias)),
                                parts.significand);
}

}  // namespace

SineCosine X87SineCosine(Extended radians) {
  if (!(Fabs(radians) < Extended(FsincosLimit))) {
    const double angle = radians.ToDouble();
    return {std::sin(angle), std::cos(angle)};
  }
  const SineCosineParts parts = SoftSineCosine(PartsOf(radians));
  return {FromParts(parts.sine), FromParts(parts.cosine)};
}

#endif

}  // namespace plot
