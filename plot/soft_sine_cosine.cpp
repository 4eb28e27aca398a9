#include "plot/soft_sine_cosine.h"

#include <bit>

namespace plot {
namespace {

using u128 = unsigned __int128;

// A 256-bit unsigned integer, as much as the reduction needs.
struct U256 {
  u128 high = 0;
  u128 low = 0;

  friend bool operator>=(const U256& a, const U256& b) {
    return a.high != b.high ? a.high > b.high : a.low >= b.low;
  }
  friend U256 operator-(const U256& a, const U256& b) {
    return {a.high - b.high - (a.low < b.low ? 1 : 0), a.low - b.low};
  }
  bool IsZero() const { return high == 0 && low == 0; }
};

int CountLeadingZeros(u128 value) {
  const uint64_t high = uint64_t(value >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(uint64_t(value));
}

U256 ShiftLeft(const U256& a, int bits) {
  if (bits == 0) return a;
  if (bits >= 128) return {a.low << (bits - 128), 0};
  return {a.high << bits | a.low >> (128 - bits), a.low << bits};
}

U256 ShiftRight(const U256& a, int bits) {
  if (bits == 0) return a;
  if (bits >= 128) return {0, a.high >> (bits - 128)};
  return {a.high >> bits, a.low >> bits | a.high << (128 - bits)};
}

int LeadingBit(const U256& a) {
  if (a.high != 0) return 255 - CountLeadingZeros(a.high);
  return 127 - CountLeadingZeros(a.low);
}

U256 Multiply(u128 a, u128 b) {
  const u128 mask = ~uint64_t{0};
  const u128 a0 = a & mask, a1 = a >> 64, b0 = b & mask, b1 = b >> 64;
  const u128 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const u128 middle = (p00 >> 64) + (p01 & mask) + (p10 & mask);
  return {p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64), (middle << 64) | (p00 & mask)};
}

// The top half of a 128 × 128-bit product.
u128 MultiplyHigh(u128 a, u128 b) { return Multiply(a, b).high; }

// π as the FPU's reduction knows it: 0xC90FDAA22168C234C × 2^-66, 66
// significant bits.
constexpr u128 Pi66 = (u128{0xC} << 64) | 0x90FDAA22168C234CULL;

// A value = mantissa × 2^exponent, the mantissa's bit 127 set.
struct Wide {
  u128 mantissa = 0;
  int32_t exponent = 0;
};

Wide Normalized(const U256& value, int32_t exponent) {
  const int lead = LeadingBit(value);
  const U256 shifted = lead >= 127 ? ShiftRight(value, lead - 127) : ShiftLeft(value, 127 - lead);
  return {shifted.low, exponent + (lead - 127)};
}

// Rounds a wide value to the nearest 64-bit significand, ties to even.
ExtendedParts Rounded(const Wide& value, bool negative) {
  uint64_t significand = uint64_t(value.mantissa >> 64);
  const uint64_t rest = uint64_t(value.mantissa);
  const uint64_t half = uint64_t{1} << 63;
  int32_t exponent = value.exponent + 127;
  if (rest > half || (rest == half && (significand & 1) != 0)) {
    if (++significand == 0) {
      significand = half;
      ++exponent;
    }
  }
  return {negative, exponent, significand};
}

// 1 − x/3! + x²/5! − … (for sine over r) or 1 − x/2! + x²/4! − … (cosine),
// x = r² in 0.128 fixed point, the sum in 1.127 fixed point.
u128 Series(u128 rSquared, bool sine) {
  u128 term = u128{1} << 127;
  u128 sum = term;
  for (uint64_t k = 1; term != 0; ++k) {
    const uint64_t divisor = sine ? (2 * k) * (2 * k + 1) : (2 * k - 1) * (2 * k);
    term = MultiplyHigh(term, rSquared) / divisor;
    sum = (k % 2 == 1) ? sum - term : sum + term;
  }
  return sum;
}

}  // namespace

SineCosineParts SoftSineCosine(const ExtendedParts& radians) {
  if (radians.significand == 0) return {{radians.negative, 0, 0}, {false, 0, uint64_t{1} << 63}};

  // |x| = significand × 2^(exponent − 63). Below a half no reduction is
  // due; above it, x and π66/2 in units of 2^-131 are whole numbers and the
  // quotient n has at most 64 bits.
  Wide r;
  bool rNegative = false;
  uint64_t quadrant = 0;
  if (radians.exponent < -1) {
    r = {u128{radians.significand} << 64, radians.exponent - 63 - 64};
  } else {
    const U256 x = ShiftLeft({0, u128{radians.significand}}, radians.exponent + 68);
    const U256 halfPi = ShiftLeft({0, Pi66}, 64);
    U256 remainder = x;
    uint64_t n = 0;
    for (int bit = 63; bit >= 0; --bit) {
      const U256 step = ShiftLeft(halfPi, bit);
      if (remainder >= step) {
        remainder = remainder - step;
        n |= uint64_t{1} << bit;
      }
    }
    // To the nearest multiple: r in [−π/4, π/4].
    if (ShiftLeft(remainder, 1) >= halfPi) {
      remainder = halfPi - remainder;
      rNegative = true;
      ++n;
    }
    quadrant = n % 4;
    if (remainder.IsZero()) return {{radians.negative, 0, 0}, {false, 0, uint64_t{1} << 63}};
    r = Normalized(remainder, -131);
  }

  // r in 0.128 fixed point for its square; the series need no more.
  const int shift = -r.exponent - 128;
  const u128 fixedR = shift >= 128 ? 0 : r.mantissa >> shift;
  const u128 rSquared = MultiplyHigh(fixedR, fixedR);
  const Wide sineOfR = Normalized(Multiply(r.mantissa, Series(rSquared, true)), r.exponent - 127);
  const Wide cosineOfR = Normalized({0, Series(rSquared, false)}, -127);

  // sin(nπ/2 + r) and cos(nπ/2 + r) by the quadrant.
  const bool swap = quadrant % 2 == 1;
  const Wide& sine = swap ? cosineOfR : sineOfR;
  const Wide& cosine = swap ? sineOfR : cosineOfR;
  bool sineNegative = swap ? false : rNegative;
  bool cosineNegative = swap ? rNegative : false;
  if (quadrant == 1) cosineNegative = !cosineNegative;
  if (quadrant == 2) {
    sineNegative = !sineNegative;
    cosineNegative = !cosineNegative;
  }
  if (quadrant == 3) sineNegative = !sineNegative;
  // sin(−x) = −sin x, cos(−x) = cos x.
  if (radians.negative) sineNegative = !sineNegative;
  return {Rounded(sine, sineNegative), Rounded(cosine, cosineNegative)};
}

}  // namespace plot
