#pragma once

// The plot's arithmetic is the x87's 80-bit extended arithmetic: the points,
// the step count and every overflow the user can meet come out of it, bit
// for bit. WebAssembly has no 80-bit type (its long double is a 128-bit
// quadruple with another precision and range), so there SoftExtended does
// the same arithmetic in integers: the same format, the same round to
// nearest even, the same denormals, infinities and NaNs as the x87 gives
// with its usual control word (64-bit precision, every exception masked).
// Where an x87 is present the program uses long double itself; the tests
// hold this type to that one.

#include <compare>
#include <cstdint>

namespace plot {

class SoftExtended {
 public:
  // +0.
  constexpr SoftExtended() = default;

  // Every double, float and integer up to 64 bits is exact in extended, as
  // loading it onto the x87 is; a signalling NaN comes out quiet. Not
  // explicit, so that mixed expressions read as they did with long double;
  // other integer types (unsigned, long long) need a cast.
  SoftExtended(double value);
  SoftExtended(float value);
  SoftExtended(int32_t value);
  SoftExtended(int64_t value);

  // The x87's ten bytes: a word with the sign above the 15-bit biased
  // exponent, and the 64-bit significand with its explicit integer bit.
  static constexpr SoftExtended FromBits(uint16_t signAndExponent, uint64_t significand) {
    SoftExtended value;
    value.signAndExponent_ = signAndExponent;
    value.significand_ = significand;
    return value;
  }
  constexpr uint16_t SignAndExponent() const { return signAndExponent_; }
  constexpr uint64_t Significand() const { return significand_; }

  // Rounded to nearest even as a store from the x87 rounds: beyond the range
  // to infinity, below it to a correctly rounded denormal or zero.
  double ToDouble() const;
  float ToFloat() const;
  // Truncated toward zero. A NaN, an infinity or a value whose truncation
  // lies outside int64_t gives INT64_MIN, the x87's "integer indefinite".
  int64_t ToInt64() const;

  friend SoftExtended operator+(SoftExtended left, SoftExtended right);
  friend SoftExtended operator-(SoftExtended left, SoftExtended right);
  friend SoftExtended operator*(SoftExtended left, SoftExtended right);
  friend SoftExtended operator/(SoftExtended left, SoftExtended right);
  // Flips the sign bit alone, NaN or not, as fchs does.
  friend constexpr SoftExtended operator-(SoftExtended value) {
    return FromBits(static_cast<uint16_t>(value.signAndExponent_ ^ SignBit), value.significand_);
  }

  SoftExtended& operator+=(SoftExtended right) { return *this = *this + right; }
  SoftExtended& operator-=(SoftExtended right) { return *this = *this - right; }
  SoftExtended& operator*=(SoftExtended right) { return *this = *this * right; }
  SoftExtended& operator/=(SoftExtended right) { return *this = *this / right; }

  // NaN is unordered: equal to nothing, not even itself, so <, <=, >, >=
  // and == are false with it and != is true. +0 equals -0.
  friend bool operator==(SoftExtended left, SoftExtended right);
  friend std::partial_ordering operator<=>(SoftExtended left, SoftExtended right);

 private:
  static constexpr uint16_t SignBit = 0x8000;

  uint16_t signAndExponent_ = 0;
  uint64_t significand_ = 0;
};

// Toward zero, keeping the sign: Trunc(-0.5) is -0. A NaN comes out quiet.
SoftExtended Trunc(SoftExtended value);
constexpr SoftExtended Fabs(SoftExtended value) {
  return SoftExtended::FromBits(static_cast<uint16_t>(value.SignAndExponent() & 0x7fff),
                                value.Significand());
}
// Also true for the encodings the x87 refuses as operands (a nonzero
// exponent with the integer bit clear): like NaN they compare unordered,
// even with themselves, and make any arithmetic NaN.
bool IsNan(SoftExtended value);
bool IsInf(SoftExtended value);
constexpr bool Signbit(SoftExtended value) { return (value.SignAndExponent() & 0x8000) != 0; }

}  // namespace plot
