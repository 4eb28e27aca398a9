/*
 * Compares the stored bit patterns of the plot's constants and of its three power-of-ten tables
 * with the long double literals they stand for. Each literal passes through BitsOf, and SameBits
 * compares sign, exponent and significand, so a difference in the last bit already fails. The
 * tests are compiled only for x86, where the literals have the x87 format.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "plot/constants.h"
#include "plot/powers_of_ten.h"

namespace {

#if defined(__x86_64__) || defined(__i386__)

// The bits an x87 machine's compiler gives a decimal literal.
plot::ExtendedBits BitsOf(long double value) {
  // Only the first ten bytes carry the value: eight of significand, then two of sign and exponent.
  // The rest is padding and stays out of the comparison.
  unsigned char bytes[sizeof value] = {};
  std::memcpy(bytes, &value, sizeof value);
  plot::ExtendedBits bits{};
  std::memcpy(&bits.significand, bytes, 8);
  std::memcpy(&bits.signAndExponent, bytes + 8, 2);
  return bits;
}

::testing::AssertionResult SameBits(plot::ExtendedBits actual, long double literal) {
  const plot::ExtendedBits expected = BitsOf(literal);
  if (actual.signAndExponent == expected.signAndExponent &&
      actual.significand == expected.significand)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << std::hex << actual.signAndExponent << ":" << actual.significand << " instead of "
         << expected.signAndExponent << ":" << expected.significand;
}

TEST(ExtendedConstants, AreTheValuesAnX87CompilerGivesTheirLiterals) {
  EXPECT_TRUE(SameBits(plot::AngleStepBits, 0.01L));
  EXPECT_TRUE(SameBits(plot::PiApproxBits, 3.141592L));
  // 10^27 is the last power that 64 bits hold exactly, since 5^27 is below 2^63. From 10^28 on the
  // entries are rounded values.
  const long double units[32] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,
                                 1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L,
                                 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L,
                                 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};
  const long double thirtyTwos[16] = {1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L,
                                      1e192L, 1e224L, 1e256L, 1e288L, 1e320L, 1e352L,
                                      1e384L, 1e416L, 1e448L, 1e480L};
  const long double fiveTwelves[10] = {1e0L,    1e512L,  1e1024L, 1e1536L, 1e2048L,
                                       1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L};
  for (int i = 0; i < 32; ++i) EXPECT_TRUE(SameBits(plot::PowersOfTenUnitsBits[i], units[i])) << i;
  for (int i = 0; i < 16; ++i)
    EXPECT_TRUE(SameBits(plot::PowersOfTenThirtyTwosBits[i], thirtyTwos[i])) << i;
  for (int i = 0; i < 10; ++i)
    EXPECT_TRUE(SameBits(plot::PowersOfTenFiveTwelvesBits[i], fiveTwelves[i])) << i;
}

#endif

}  // namespace
