#include "plot/soft_extended.h"

#include <bit>
#include <cstring>
#include <optional>
#include <utility>

namespace plot {

namespace {

// Exact products, quotients and aligned sums fit in 128 bits, so each
// result is rounded once, from its exact value.
using Wide = unsigned __int128;

constexpr int ExponentBias = 16383;
constexpr int MinExponent = 1 - ExponentBias;  // of the smallest normal
constexpr int MaxExponent = ExponentBias;
constexpr uint16_t SignBit = 0x8000;
constexpr uint16_t ExponentMask = 0x7fff;
constexpr uint64_t IntegerBit = uint64_t{1} << 63;
constexpr uint64_t QuietBit = uint64_t{1} << 62;

// What the x87 answers to an invalid operation: inf - inf, 0 * inf, 0 / 0,
// inf / inf, or an operand it does not accept.
constexpr SoftExtended Indefinite = SoftExtended::FromBits(0xffff, 0xc000000000000000);

enum class Kind { Zero, Finite, Infinity, Nan, Unsupported };

// A value taken apart. A finite one is significand * 2^(exponent - 63) with
// the significand's top bit set, denormals normalised. Unsupported are the
// encodings the 387 and later refuse: a nonzero exponent with the integer
// bit clear (unnormals, pseudo-infinities, pseudo-NaNs). Pseudo-denormals
// (zero exponent, integer bit set) are accepted, worth as much as with the
// exponent 1.
struct Unpacked {
  Kind kind;
  bool negative;
  int exponent;
  uint64_t significand;
};

Unpacked Unpack(SoftExtended value) {
  const bool negative = (value.SignAndExponent() & SignBit) != 0;
  const int biased = value.SignAndExponent() & ExponentMask;
  const uint64_t significand = value.Significand();
  if (biased == ExponentMask) {
    if ((significand & IntegerBit) == 0) return {Kind::Unsupported, negative, 0, significand};
    const Kind kind = (significand << 1) == 0 ? Kind::Infinity : Kind::Nan;
    return {kind, negative, 0, significand};
  }
  if (biased == 0) {
    if (significand == 0) return {Kind::Zero, negative, 0, 0};
    const int shift = std::countl_zero(significand);
    return {Kind::Finite, negative, MinExponent - shift, significand << shift};
  }
  if ((significand & IntegerBit) == 0) return {Kind::Unsupported, negative, 0, significand};
  return {Kind::Finite, negative, biased - ExponentBias, significand};
}

uint16_t SignOf(bool negative) { return negative ? SignBit : 0; }

SoftExtended Zero(bool negative) { return SoftExtended::FromBits(SignOf(negative), 0); }

SoftExtended Infinity(bool negative) {
  return SoftExtended::FromBits(SignOf(negative) | ExponentMask, IntegerBit);
}

SoftExtended QuietNan(bool negative, uint64_t significand) {
  return SoftExtended::FromBits(SignOf(negative) | ExponentMask, significand | QuietBit);
}

int CountLeadingZeros(Wide value) {
  const auto high = static_cast<uint64_t>(value >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<uint64_t>(value));
}

// Shifts right, folding every bit shifted out into the lowest bit, so that
// rounding still sees whether anything lay below.
Wide ShiftRightSticky(Wide value, int shift) {
  if (shift == 0) return value;
  if (shift >= 128) return value != 0 ? 1 : 0;
  return (value >> shift) | ((value << (128 - shift)) != 0 ? 1 : 0);
}

struct Rounded {
  uint64_t significand;  // top bit at precision - 1, lower for a denormal
  int exponent;          // of that top bit; minExponent for a denormal
};

// Rounds exact * 2^(exponent - 127), exact having its top bit set, to
// `precision` bits to nearest even. Below minExponent the value is first
// denormalised, so it is rounded once, to the bits the format has there.
// The caller checks the exponent for overflow.
Rounded RoundToPrecision(Wide exact, int exponent, int precision, int minExponent) {
  const int denormalShift = exponent < minExponent ? minExponent - exponent : 0;
  const int shift = 128 - precision + denormalShift;
  Wide kept = 0;
  if (shift == 128) {
    // Only the rounding bit is left: more than half rounds up to the
    // smallest denormal, exactly half down to even zero.
    kept = exact > (Wide{1} << 127) ? 1 : 0;
  } else if (shift < 128) {
    kept = exact >> shift;
    const Wide rest = exact & ((Wide{1} << shift) - 1);
    const Wide half = Wide{1} << (shift - 1);
    if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
  }
  int resultExponent = denormalShift != 0 ? minExponent : exponent;
  if ((kept >> precision) != 0) {  // rounded up into the next binade
    kept >>= 1;
    ++resultExponent;
  }
  return {static_cast<uint64_t>(kept), resultExponent};
}

SoftExtended RoundToExtended(bool negative, int exponent, Wide exact) {
  const Rounded rounded = RoundToPrecision(exact, exponent, 64, MinExponent);
  if (rounded.exponent > MaxExponent) return Infinity(negative);
  // A denormal that rounded up to the integer bit is the smallest normal.
  const int biased = (rounded.significand & IntegerBit) != 0 ? rounded.exponent + ExponentBias : 0;
  return SoftExtended::FromBits(SignOf(negative) | static_cast<uint16_t>(biased),
                                rounded.significand);
}

// A finite value re-encoded: denormals stay, pseudo-denormals become normal.
SoftExtended Pack(const Unpacked& value) {
  return RoundToExtended(value.negative, value.exponent, Wide{value.significand} << 64);
}

// The NaN the x87 gives when an operand is not a number: any unsupported
// operand makes the indefinite; of two NaNs the larger significand wins,
// the positive one between equal significands; the result is always quiet.
std::optional<SoftExtended> NanResult(const Unpacked& left, const Unpacked& right) {
  if (left.kind == Kind::Unsupported || right.kind == Kind::Unsupported) return Indefinite;
  if (left.kind == Kind::Nan && right.kind == Kind::Nan) {
    if (left.significand == right.significand) {
      return QuietNan(left.negative && right.negative, left.significand);
    }
    const Unpacked& larger = left.significand > right.significand ? left : right;
    return QuietNan(larger.negative, larger.significand);
  }
  if (left.kind == Kind::Nan) return QuietNan(left.negative, left.significand);
  if (right.kind == Kind::Nan) return QuietNan(right.negative, right.significand);
  return std::nullopt;
}

bool IsMagnitudeBelow(const Unpacked& left, const Unpacked& right) {
  return left.exponent < right.exponent ||
         (left.exponent == right.exponent && left.significand < right.significand);
}

SoftExtended Add(Unpacked left, Unpacked right) {
  if (left.kind == Kind::Infinity || right.kind == Kind::Infinity) {
    if (left.kind == right.kind && left.negative != right.negative) return Indefinite;
    return Infinity(left.kind == Kind::Infinity ? left.negative : right.negative);
  }
  if (right.kind == Kind::Zero) {
    return left.kind == Kind::Zero ? Zero(left.negative && right.negative) : Pack(left);
  }
  if (left.kind == Kind::Zero) return Pack(right);

  if (IsMagnitudeBelow(left, right)) std::swap(left, right);
  // Two bits above for the carry, 62 below the smaller operand's last bit:
  // up to a distance of 62 the sum is exact; beyond it the larger operand
  // dominates and the sticky bit decides the rounding.
  const Wide larger = Wide{left.significand} << 62;
  const Wide smaller =
      ShiftRightSticky(Wide{right.significand} << 62, left.exponent - right.exponent);
  Wide sum = 0;
  if (left.negative == right.negative) {
    sum = larger + smaller;
  } else {
    sum = larger - smaller;
    if (sum == 0) return Zero(false);  // x - x is +0 when rounding to nearest
  }
  const int top = 127 - CountLeadingZeros(sum);
  return RoundToExtended(left.negative, left.exponent - 125 + top, sum << (127 - top));
}

// Double and float: their precision, exponent width and largest exponent.
struct NarrowFormat {
  int precision;
  int exponentBits;
  int maxExponent;

  int FractionBits() const { return precision - 1; }
  int MinExponent() const { return 1 - maxExponent; }
  uint64_t ExponentAllOnes() const { return ((uint64_t{1} << exponentBits) - 1) << FractionBits(); }
  uint64_t SignBit() const { return uint64_t{1} << (FractionBits() + exponentBits); }
  uint64_t FractionMask() const { return (uint64_t{1} << FractionBits()) - 1; }
};

constexpr NarrowFormat DoubleFormat{53, 11, 1023};
constexpr NarrowFormat FloatFormat{24, 8, 127};

// Loading a double or float: always exact. A signalling NaN is quietened,
// its payload kept in the top bits.
SoftExtended FromNarrow(uint64_t bits, const NarrowFormat& format) {
  const bool negative = (bits & format.SignBit()) != 0;
  const uint64_t fraction = bits & format.FractionMask();
  const uint64_t biased = (bits & format.ExponentAllOnes()) >> format.FractionBits();
  const int toTop = 64 - format.precision;
  if (biased == (uint64_t{1} << format.exponentBits) - 1) {
    if (fraction == 0) return Infinity(negative);
    return QuietNan(negative, IntegerBit | (fraction << toTop));
  }
  if (biased == 0) {
    if (fraction == 0) return Zero(negative);
    const int top = std::bit_width(fraction) - 1;
    return Pack({Kind::Finite, negative, format.MinExponent() - format.FractionBits() + top,
                 fraction << (63 - top)});
  }
  return Pack({Kind::Finite, negative, static_cast<int>(biased) - format.maxExponent,
               IntegerBit | (fraction << toTop)});
}

// Storing to a double or float, as fst does: rounded once to nearest even,
// beyond the range to infinity, denormals rounded at their own precision; a
// NaN keeps its sign and the top of its payload and comes out quiet.
uint64_t ToNarrow(SoftExtended value, const NarrowFormat& format) {
  const Unpacked unpacked = Unpack(value);
  const uint64_t sign = unpacked.negative ? format.SignBit() : 0;
  const uint64_t quiet = uint64_t{1} << (format.FractionBits() - 1);
  switch (unpacked.kind) {
    case Kind::Zero:
      return sign;
    case Kind::Infinity:
      return sign | format.ExponentAllOnes();
    case Kind::Nan:
      return sign | format.ExponentAllOnes() | quiet |
             ((unpacked.significand << 1) >> (64 - format.FractionBits()));
    case Kind::Unsupported:
      return format.SignBit() | format.ExponentAllOnes() | quiet;
    case Kind::Finite:
      break;
  }
  const Rounded rounded = RoundToPrecision(Wide{unpacked.significand} << 64, unpacked.exponent,
                                           format.precision, format.MinExponent());
  if (rounded.exponent > format.maxExponent) return sign | format.ExponentAllOnes();
  if ((rounded.significand >> format.FractionBits()) == 0) return sign | rounded.significand;
  const auto biased = static_cast<uint64_t>(rounded.exponent + format.maxExponent);
  return sign | (biased << format.FractionBits()) | (rounded.significand & format.FractionMask());
}

}  // namespace

SoftExtended::SoftExtended(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  *this = FromNarrow(bits, DoubleFormat);
}

SoftExtended::SoftExtended(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  *this = FromNarrow(bits, FloatFormat);
}

SoftExtended::SoftExtended(int32_t value) : SoftExtended(static_cast<int64_t>(value)) {}

SoftExtended::SoftExtended(int64_t value) {
  if (value == 0) return;
  const bool negative = value < 0;
  // Through unsigned arithmetic, so that INT64_MIN negates without overflow.
  const uint64_t magnitude =
      negative ? ~static_cast<uint64_t>(value) + 1 : static_cast<uint64_t>(value);
  const int top = std::bit_width(magnitude) - 1;
  *this = Pack({Kind::Finite, negative, top, magnitude << (63 - top)});
}

double SoftExtended::ToDouble() const {
  const uint64_t bits = ToNarrow(*this, DoubleFormat);
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

float SoftExtended::ToFloat() const {
  const auto bits = static_cast<uint32_t>(ToNarrow(*this, FloatFormat));
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

int64_t SoftExtended::ToInt64() const {
  constexpr int64_t IntegerIndefinite = INT64_MIN;
  const Unpacked unpacked = Unpack(*this);
  if (unpacked.kind == Kind::Zero) return 0;
  if (unpacked.kind != Kind::Finite) return IntegerIndefinite;
  if (unpacked.exponent < 0) return 0;
  // From 2^63 up nothing fits but -2^63 itself, which is INT64_MIN too.
  if (unpacked.exponent >= 63) return IntegerIndefinite;
  const auto magnitude = static_cast<int64_t>(unpacked.significand >> (63 - unpacked.exponent));
  return unpacked.negative ? -magnitude : magnitude;
}

SoftExtended operator+(SoftExtended left, SoftExtended right) {
  const Unpacked a = Unpack(left);
  const Unpacked b = Unpack(right);
  if (const auto nan = NanResult(a, b)) return *nan;
  return Add(a, b);
}

SoftExtended operator-(SoftExtended left, SoftExtended right) {
  const Unpacked a = Unpack(left);
  Unpacked b = Unpack(right);
  // A NaN subtrahend keeps its own sign.
  if (const auto nan = NanResult(a, b)) return *nan;
  b.negative = !b.negative;
  return Add(a, b);
}

SoftExtended operator*(SoftExtended left, SoftExtended right) {
  const Unpacked a = Unpack(left);
  const Unpacked b = Unpack(right);
  if (const auto nan = NanResult(a, b)) return *nan;
  const bool negative = a.negative != b.negative;
  if (a.kind == Kind::Infinity || b.kind == Kind::Infinity) {
    return a.kind == Kind::Zero || b.kind == Kind::Zero ? Indefinite : Infinity(negative);
  }
  if (a.kind == Kind::Zero || b.kind == Kind::Zero) return Zero(negative);
  // The product of two significands in [2^63, 2^64) lies in [2^126, 2^128).
  const Wide product = Wide{a.significand} * b.significand;
  if ((product >> 127) != 0) return RoundToExtended(negative, a.exponent + b.exponent + 1, product);
  return RoundToExtended(negative, a.exponent + b.exponent, product << 1);
}

SoftExtended operator/(SoftExtended left, SoftExtended right) {
  const Unpacked a = Unpack(left);
  const Unpacked b = Unpack(right);
  if (const auto nan = NanResult(a, b)) return *nan;
  const bool negative = a.negative != b.negative;
  if (a.kind == Kind::Infinity) return b.kind == Kind::Infinity ? Indefinite : Infinity(negative);
  if (b.kind == Kind::Infinity) return Zero(negative);
  if (b.kind == Kind::Zero) return a.kind == Kind::Zero ? Indefinite : Infinity(negative);
  if (a.kind == Kind::Zero) return Zero(negative);
  // 128 quotient bits in two long divisions by the 64-bit divisor; the last
  // remainder says whether anything lies below them.
  const Wide dividend = Wide{a.significand} << 64;
  const Wide high = dividend / b.significand;
  const Wide carried = (dividend % b.significand) << 64;
  const Wide low = carried / b.significand;
  const Wide sticky = carried % b.significand != 0 ? 1 : 0;
  // high lies in (2^63, 2^65): one bit more when the dividend's significand
  // is the larger.
  if ((high >> 64) != 0) {
    return RoundToExtended(negative, a.exponent - b.exponent,
                           (high << 63) | (low >> 1) | (low & 1) | sticky);
  }
  return RoundToExtended(negative, a.exponent - b.exponent - 1, (high << 64) | low | sticky);
}

bool operator==(SoftExtended left, SoftExtended right) { return (left <=> right) == 0; }

std::partial_ordering operator<=>(SoftExtended left, SoftExtended right) {
  const Unpacked a = Unpack(left);
  const Unpacked b = Unpack(right);
  const auto isNumber = [](const Unpacked& value) {
    return value.kind != Kind::Nan && value.kind != Kind::Unsupported;
  };
  if (!isNumber(a) || !isNumber(b)) return std::partial_ordering::unordered;
  // Magnitudes in order as integers: zero, then finite by exponent and
  // significand (the smallest exponent, -16445, maps to 1), then infinity.
  const auto magnitude = [](const Unpacked& value) -> Wide {
    if (value.kind == Kind::Zero) return 0;
    if (value.kind == Kind::Infinity) return Wide{1} << 80;
    return (Wide(value.exponent - MinExponent + 64) << 64) | value.significand;
  };
  const Wide magnitudeA = magnitude(a);
  const Wide magnitudeB = magnitude(b);
  if (magnitudeA == 0 && magnitudeB == 0) return std::partial_ordering::equivalent;
  if (a.negative != b.negative) {
    return a.negative ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  if (magnitudeA == magnitudeB) return std::partial_ordering::equivalent;
  return (magnitudeA < magnitudeB) != a.negative ? std::partial_ordering::less
                                                 : std::partial_ordering::greater;
}

SoftExtended Trunc(SoftExtended value) {
  const Unpacked unpacked = Unpack(value);
  switch (unpacked.kind) {
    case Kind::Unsupported:
      return Indefinite;
    case Kind::Nan:
      return QuietNan(unpacked.negative, unpacked.significand);
    case Kind::Zero:
    case Kind::Infinity:
      return value;
    case Kind::Finite:
      break;
  }
  if (unpacked.exponent < 0) return Zero(unpacked.negative);
  if (unpacked.exponent >= 63) return value;  // already an integer
  const uint64_t fraction = (uint64_t{1} << (63 - unpacked.exponent)) - 1;
  return SoftExtended::FromBits(value.SignAndExponent(), unpacked.significand & ~fraction);
}

bool IsNan(SoftExtended value) {
  const Kind kind = Unpack(value).kind;
  return kind == Kind::Nan || kind == Kind::Unsupported;
}

bool IsInf(SoftExtended value) { return Unpack(value).kind == Kind::Infinity; }

}  // namespace plot
