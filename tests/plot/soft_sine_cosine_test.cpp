#include "plot/soft_sine_cosine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "plot/x87_trig.h"

namespace {

#if defined(__x86_64__) || defined(__i386__)

plot::ExtendedParts PartsOf(long double value) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &value, sizeof value);
  uint64_t significand;
  uint16_t signAndExponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signAndExponent, bytes + 8, 2);
  return {(signAndExponent & 0x8000) != 0, int32_t(signAndExponent & 0x7FFF) - 16383, significand};
}

// How many units in the last place two results lie apart; a large number
// for a different sign or exponent.
uint64_t UnitsApart(const plot::ExtendedParts& soft, long double fpu) {
  const plot::ExtendedParts hard = PartsOf(fpu);
  if (hard.significand == 0 && soft.significand == 0) return 0;
  if (hard.negative != soft.negative || hard.exponent != soft.exponent) return UINT64_MAX;
  return hard.significand > soft.significand ? hard.significand - soft.significand
                                             : soft.significand - hard.significand;
}

// Against the FPU itself, over the angles a trace meets and far beyond:
// never more than one unit in the last place apart, and mostly none.
TEST(SoftSineCosine, AgreesWithTheFpuToTheLastBitButOne) {
  std::mt19937_64 random(20261215);
  std::uniform_real_distribution<double> exponent(-40, 62);
  uint64_t count = 0, differing = 0;
  for (int i = 0; i < 400000; ++i) {
    // Angles the program meets: 0.1 onwards in steps of 0.01, and any
    // magnitude below 2^63.
    const long double t = i % 2 == 0
                              ? 0.1L + 0.01L * (i / 2)
                              : std::ldexp(1.0L + random() * 0x1p-64L, int(exponent(random)));
    for (const long double x : {t, -t}) {
      const plot::SineCosine fpu = plot::X87SineCosine(x);
      const plot::SineCosineParts soft = plot::SoftSineCosine(PartsOf(x));
      const uint64_t sine = UnitsApart(soft.sine, fpu.sine);
      const uint64_t cosine = UnitsApart(soft.cosine, fpu.cosine);
      ASSERT_LE(sine, 1u) << "sin of " << double(x);
      ASSERT_LE(cosine, 1u) << "cos of " << double(x);
      count += 2;
      differing += (sine != 0) + (cosine != 0);
    }
  }
  EXPECT_LT(differing, count / 10) << differing << " of " << count << " one unit apart";
  std::printf("%llu of %llu results one unit apart\n", (unsigned long long)differing,
              (unsigned long long)count);
}

long double FromParts(const plot::ExtendedParts& parts) {
  if (parts.significand == 0) return parts.negative ? -0.0L : 0.0L;
  const long double magnitude = std::ldexp((long double)parts.significand, parts.exponent - 63);
  return parts.negative ? -magnitude : magnitude;
}

// What the program draws with them: cos t · k and sin t · k truncated to
// whole pixels, for coefficients from a thousandth to a million and the
// angles of their traces.
TEST(SoftSineCosine, GivesTheFpusPixels) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> exponent(-3, 6);
  uint64_t points = 0;
  for (int road = 0; road < 200; ++road) {
    const long double a = std::pow(10.0L, exponent(random)) * (road % 2 == 0 ? 1 : -1);
    double t = 0.1;
    for (int tick = 0; tick < 10000; ++tick, t = double(t + 0.01L)) {
      const long double k = a / ((3.141592L * t) / 180.0f);
      const plot::SineCosine fpu = plot::X87SineCosine(t);
      const plot::SineCosineParts soft = plot::SoftSineCosine(PartsOf(t));
      ASSERT_EQ(std::trunc(fpu.cosine * k), std::trunc(FromParts(soft.cosine) * k))
          << t << " " << double(a);
      ASSERT_EQ(std::trunc(fpu.sine * k), std::trunc(FromParts(soft.sine) * k))
          << t << " " << double(a);
      ++points;
    }
  }
  EXPECT_EQ(points, 2000000u);
}

TEST(SoftSineCosine, ExactWhereTheFpuIsExact) {
  for (const long double x : {0.0L, -0.0L}) {
    const plot::SineCosineParts soft = plot::SoftSineCosine(PartsOf(x));
    EXPECT_EQ(soft.sine.significand, 0u);
    EXPECT_EQ(soft.sine.negative, std::signbit(x));
    EXPECT_EQ(UnitsApart(soft.cosine, 1.0L), 0u);
  }
}

#endif

}  // namespace
