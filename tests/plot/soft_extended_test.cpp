/*
 * Tests SoftExtended, the x87 80-bit number done in software, bit for bit. Operands are written as
 * Bits, turned into values by Make, run through an operation and read back by BitsOf. Hand-written
 * tables fix the results at the edges of rounding, range and encoding, and on x86-64 most of them
 * are also put to the FPU. The differential tests then draw random operands from OperandMix,
 * compute each result both ways and count disagreements in Mismatches. They rely on the FPU
 * rounding to nearest at full precision, which a test of its own checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "plot/soft_extended.h"

namespace {

using plot::SoftExtended;

// The extended format stores the leading one of the significand explicitly, in this bit. A nonzero
// exponent without it is an encoding the FPU refuses.
constexpr uint64_t IntegerBit = uint64_t{1} << 63;
// In a NaN this bit tells quiet (set) from signalling (clear).
constexpr uint64_t QuietBit = uint64_t{1} << 62;

// The ten bytes of an extended value, as the tables write them.
struct Bits {
  // The top bit is the sign and the lower 15 are the exponent, biased by 0x3fff. So {0xc000,
  // 0xa000000000000000} is -1.25 * 2^1 = -2.5.
  uint16_t signAndExponent;
  uint64_t significand;

  // Equality is of bits, not of numbers: -0 differs from +0, and a NaN equals itself when sign and
  // payload agree. The tests need both.
  friend bool operator==(const Bits&, const Bits&) = default;
};

// Googletest finds this function by its name and uses it in failure messages. The separate stream
// keeps the hex setting from leaking into the caller's.
void PrintTo(const Bits& bits, std::ostream* out) {
  std::ostringstream text;
  text << std::hex << "{0x" << bits.signAndExponent << ", 0x" << bits.significand << "}";
  *out << text.str();
}

std::string Text(const Bits& bits) { return testing::PrintToString(bits); }

Bits BitsOf(SoftExtended value) { return {value.SignAndExponent(), value.Significand()}; }
SoftExtended Make(Bits bits) {
  return SoftExtended::FromBits(bits.signAndExponent, bits.significand);
}

// Copying the bytes gives exactly this pattern, including NaN payloads that arithmetic or a
// conversion could change.
double DoubleFromBits(uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
float FloatFromBits(uint32_t bits) {
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
uint64_t BitsOfDouble(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
uint32_t BitsOfFloat(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Writes the answers as a row of digits in array order. In the comparison test, "011100" for ==,
// !=, <, <=, >, >= means that the left operand is the smaller.
template <size_t Count>
std::string Flags(const bool (&flags)[Count]) {
  std::string text;
  for (const bool flag : flags) text += flag ? '1' : '0';
  return text;
}

std::string Hex(uint64_t value) {
  std::ostringstream text;
  text << "0x" << std::hex << value;
  return text.str();
}

// Values the tables use again and again.
constexpr Bits One{0x3fff, IntegerBit};
constexpr Bits MinusOne{0xbfff, IntegerBit};
constexpr Bits Two{0x4000, IntegerBit};
constexpr Bits Half{0x3ffe, IntegerBit};
constexpr Bits ThreeQuarters{0x3ffe, 0xc000000000000000};
constexpr Bits Zero{0x0000, 0};
constexpr Bits MinusZero{0x8000, 0};
constexpr Bits Infinity{0x7fff, IntegerBit};
constexpr Bits MinusInfinity{0xffff, IntegerBit};
// Exponent 0x7fff is kept for infinities and NaNs, so the finite range ends at 0x7ffe with all
// significand bits set.
constexpr Bits Largest{0x7ffe, 0xffffffffffffffff};
constexpr Bits SmallestNormal{0x0001, IntegerBit};
// A zero exponent field scales like an exponent of 1, without the leading one. The lowest bit
// alone is therefore worth 2^-16445.
constexpr Bits SmallestDenormal{0x0000, 1};
// The negative quiet NaN with an empty payload, which the x87 delivers for an invalid operation
// when the exception is masked.
constexpr Bits Indefinite{0xffff, 0xc000000000000000};
// The exponent is that of 1, but the integer bit is missing. This one and the next three break the
// rule that a nonzero exponent goes with a set integer bit.
constexpr Bits Unnormal{0x3fff, 0x4000000000000000};
constexpr Bits PseudoInfinity{0x7fff, 0};
constexpr Bits PseudoNan{0x7fff, 0x4000000000000001};
constexpr Bits PseudoZero{0x0001, 0};
// The opposite case: an integer bit under a zero exponent. Its value is that of the normal number
// with exponent 1 and the same significand.
constexpr Bits PseudoDenormal{0x0000, 0x8000000000000001};

enum class Operation { Add, Subtract, Multiply, Divide };
constexpr Operation Operations[] = {Operation::Add, Operation::Subtract, Operation::Multiply,
                                    Operation::Divide};

const char* Symbol(Operation operation) {
  switch (operation) {
    case Operation::Add:
      return "+";
    case Operation::Subtract:
      return "-";
    case Operation::Multiply:
      return "*";
    case Operation::Divide:
      return "/";
  }
  return "?";
}

// Lets the tables and the random runs choose an operator at run time. NativeApply has the same
// cases for the FPU, so a new operation has to be added to both and to Symbol.
SoftExtended Apply(Operation operation, SoftExtended left, SoftExtended right) {
  switch (operation) {
    case Operation::Add:
      return left + right;
    case Operation::Subtract:
      return left - right;
    case Operation::Multiply:
      return left * right;
    case Operation::Divide:
      return left / right;
  }
  return {};
}

// ---------------------------------------------------------------------------
// The x87 itself, where there is one.

#if defined(__x86_64__)

static_assert(std::numeric_limits<long double>::digits == 64, "long double is the x87 type");

// The value is built bytewise because some encodings under test have no literal. An 80-bit load
// leaves even a signalling NaN as it is, so the FPU's operation meets the very operand in the
// table.
long double ToNative(Bits bits) {
  long double value = 0;
  std::memcpy(&value, &bits.significand, sizeof bits.significand);
  std::memcpy(reinterpret_cast<char*>(&value) + 8, &bits.signAndExponent,
              sizeof bits.signAndExponent);
  return value;
}

// Reads only the ten meaningful bytes; the padding of a long double is unspecified and would make
// equal results look different.
Bits FromNative(long double value) {
  Bits bits{};
  std::memcpy(&bits.significand, &value, sizeof bits.significand);
  std::memcpy(&bits.signAndExponent, reinterpret_cast<const char*>(&value) + 8,
              sizeof bits.signAndExponent);
  return bits;
}

// Through memory, so the compiler cannot fold a table's operation with its
// own arithmetic instead of the FPU's.
template <typename T>
T Opaque(T value) {
  volatile T stored = value;
  return stored;
}

Bits NativeApply(Operation operation, Bits leftBits, Bits rightBits) {
  const long double left = Opaque(ToNative(leftBits));
  const long double right = Opaque(ToNative(rightBits));
  switch (operation) {
    case Operation::Add:
      return FromNative(left + right);
    case Operation::Subtract:
      return FromNative(left - right);
    case Operation::Multiply:
      return FromNative(left * right);
    case Operation::Divide:
      return FromNative(left / right);
  }
  return {};
}

// The cast is the FPU's own narrowing store, so it rounds once, straight from 64 significand bits
// to 53.
uint64_t NativeToDouble(Bits bits) {
  return BitsOfDouble(static_cast<double>(Opaque(ToNative(bits))));
}
uint32_t NativeToFloat(Bits bits) {
  return BitsOfFloat(static_cast<float>(Opaque(ToNative(bits))));
}
Bits NativeTrunc(Bits bits) { return FromNative(std::trunc(Opaque(ToNative(bits)))); }

// fistp with the rounding set to chop, as compilers convert; out of range it
// gives the integer indefinite, where the C++ cast would be undefined.
int64_t NativeToInt64(Bits bits) {
  long double value = Opaque(ToNative(bits));
  uint16_t control = 0;
  asm volatile("fnstcw %0" : "=m"(control));
  // Both rounding control bits set mean rounding toward zero. A control word of 0x037f becomes
  // 0x0f7f for the one instruction.
  const uint16_t chopping = control | 0x0c00;
  int64_t result = 0;
  // The old control word is loaded again right after the store; otherwise later native results
  // would be chopped too and disagree with the software. The instruction pops the value, which the
  // compiler learns from the "st" clobber.
  asm volatile("fldcw %1\n\tfistpll %0\n\tfldcw %2"
               : "=m"(result)
               : "m"(chopping), "m"(control), "t"(value)
               : "st");
  return result;
}

#endif

// ---------------------------------------------------------------------------
// Hand-picked cases, each written out in bits. Where the program runs on an
// x87, the FPU must agree with every expectation too.

struct ArithmeticCase {
  // Goes into the failure trace and describes the case in numbers, since the bits alone are hard
  // to read.
  const char* what;
  Operation operation;
  Bits left;
  Bits right;
  Bits expected;
};

// Each row is checked twice against the same expectation. A failure marked as on the x87 itself
// means that the table's expectation disagrees with the hardware, whatever SoftExtended does.
void ExpectArithmetic(const std::vector<ArithmeticCase>& cases) {
  for (const ArithmeticCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << ": " << Text(c.left) << " " << Symbol(c.operation)
                                    << " " << Text(c.right));
    EXPECT_EQ(BitsOf(Apply(c.operation, Make(c.left), Make(c.right))), c.expected);
#if defined(__x86_64__)
    EXPECT_EQ(NativeApply(c.operation, c.left, c.right), c.expected) << "on the x87 itself";
#endif
  }
}

// The last place of 1 is 2^-63, so adding 2^-64, whose exponent field is 0x3fff - 64 = 0x3fbf,
// falls exactly halfway. Just below 1 the values lie twice as close, which is why the subtractions
// tie at 2^-65 instead. The rows with one more far-off bit fail if alignment drops the bits it
// shifts out.
TEST(SoftExtended, RoundsToNearestEvenOnceFromTheExactResult) {
  // clang-format off
  ExpectArithmetic({
      // Ties go to the even neighbour.
      {"1 + 2^-64 is a tie, 1 is even", Operation::Add, One, {0x3fbf, IntegerBit}, One},
      {"(1 + 2^-63) + 2^-64 is a tie, rounds up to even",
       Operation::Add, {0x3fff, 0x8000000000000001}, {0x3fbf, IntegerBit},
       {0x3fff, 0x8000000000000002}},
      {"1.5 * (1 + 2^-63) ends in a half", Operation::Multiply, {0x3fff, 0xc000000000000000},
       {0x3fff, 0x8000000000000001}, {0x3fff, 0xc000000000000002}},
      {"1 - 2^-65 is a tie between 1 - 2^-64 and 1", Operation::Subtract, One,
       {0x3fbe, IntegerBit}, One},
      // A bit far below the last one still decides a tie.
      {"1 + (2^-64 + 2^-127) is just above the tie", Operation::Add, One,
       {0x3fbf, 0x8000000000000001}, {0x3fff, 0x8000000000000001}},
      {"1 - (2^-65 + 2^-128) is just below the tie", Operation::Subtract, One,
       {0x3fbe, 0x8000000000000001}, {0x3ffe, 0xffffffffffffffff}},
      {"1 + 2^-16000 is 1", Operation::Add, One, {0x017f, IntegerBit}, One},
      // Rounding up carries into the exponent.
      {"(2 - 2^-63) + 2^-64 becomes 2", Operation::Add, {0x3fff, 0xffffffffffffffff},
       {0x3fbf, IntegerBit}, Two},
      {"(2 - 2^-62) * (1 + 2^-63) becomes 2", Operation::Multiply, {0x3fff, 0xfffffffffffffffe},
       {0x3fff, 0x8000000000000001}, Two},
      {"x - x is +0", Operation::Subtract, {0x3fff, 0x9234567890abcdef},
       {0x3fff, 0x9234567890abcdef}, Zero},
  });
  // clang-format on
}

// A denormal has fewer bits, so rounding must happen at its own last place and not at 64 bits
// first. Halving {0x0001, 0x8000000000000003} gives a significand of 0x4000000000000001 and a
// half, a tie that goes up to the even 0x4000000000000002.
TEST(SoftExtended, UnderflowsIntoCorrectlyRoundedDenormals) {
  // clang-format off
  ExpectArithmetic({
      {"the smallest normal halved", Operation::Multiply, SmallestNormal, Half,
       {0x0000, 0x4000000000000000}},
      {"a halved odd significand rounds up to even", Operation::Multiply,
       {0x0001, 0x8000000000000003}, Half, {0x0000, 0x4000000000000002}},
      {"a halved odd significand rounds down to even", Operation::Multiply,
       {0x0001, 0x8000000000000001}, Half, {0x0000, 0x4000000000000000}},
      {"a denormal rounds up into the smallest normal", Operation::Multiply,
       {0x0001, 0xffffffffffffffff}, Half, SmallestNormal},
      {"half the smallest denormal is a tie, down to +0", Operation::Divide, SmallestDenormal,
       Two, Zero},
      {"three quarters of the smallest denormal round up to it", Operation::Multiply,
       SmallestDenormal, ThreeQuarters, SmallestDenormal},
      {"a negative quarter of the smallest denormal is -0", Operation::Multiply, SmallestDenormal,
       {0xbffd, IntegerBit}, MinusZero},
      {"three smallest denormals halved tie up to two", Operation::Divide, {0x0000, 3}, Two,
       {0x0000, 2}},
      {"far below the denormals is zero", Operation::Multiply, SmallestNormal,
       {0x3fb9, IntegerBit}, Zero},
      {"the smallest normal less the smallest denormal", Operation::Subtract, SmallestNormal,
       SmallestDenormal, {0x0000, 0x7fffffffffffffff}},
      {"two denormals add up to a normal", Operation::Add, {0x0000, 0x4000000000000000},
       {0x0000, 0x4000000000000000}, SmallestNormal},
      {"a denormal divided back into the range", Operation::Divide, {0x0000, 0x0000000000000003},
       {0x3fc0, IntegerBit}, {0x0002, 0xc000000000000000}},
  });
  // clang-format on
}

// The last place of the largest value is 2^16320. Half of it, 2^16319, has the exponent field
// 0x7fbe and is the smallest addend that tips the sum over to infinity.
TEST(SoftExtended, OverflowsToInfinity) {
  // clang-format off
  ExpectArithmetic({
      {"largest + largest", Operation::Add, Largest, Largest, Infinity},
      {"largest + half its last place is a tie, up to infinity", Operation::Add, Largest,
       {0x7fbe, IntegerBit}, Infinity},
      {"largest + just under half its last place", Operation::Add, Largest,
       {0x7fbd, 0xffffffffffffffff}, Largest},
      {"-largest * 2", Operation::Multiply, {0xfffe, 0xffffffffffffffff}, Two, MinusInfinity},
      {"largest / 0.5", Operation::Divide, Largest, Half, Infinity},
      {"-largest - largest", Operation::Subtract, {0xfffe, 0xffffffffffffffff}, Largest,
       MinusInfinity},
  });
  // clang-format on
}

// Three rules meet here, and their order counts: a refused encoding gives the indefinite even
// beside a NaN, then NaN operands decide the result, and only then infinities and zeros.
// Subtraction must not simply negate its right operand and add, because that would flip the sign
// of a NaN that is passed on.
TEST(SoftExtended, FollowsTheX87WithZerosInfinitiesAndNans) {
  constexpr Bits QuietOne{0x7fff, 0xc000000000000001};
  constexpr Bits MinusQuietTwo{0xffff, 0xc000000000000002};
  // The quiet bit is clear and the payload is 5. Quieting sets that bit and keeps the rest, so the
  // significand becomes 0xc000000000000005.
  constexpr Bits Signalling{0xffff, 0x8000000000000005};
  // clang-format off
  ExpectArithmetic({
      // Invalid operations give the indefinite.
      {"inf - inf", Operation::Subtract, Infinity, Infinity, Indefinite},
      {"-inf + inf", Operation::Add, MinusInfinity, Infinity, Indefinite},
      {"0 * inf", Operation::Multiply, Zero, Infinity, Indefinite},
      {"-inf * -0", Operation::Multiply, MinusInfinity, MinusZero, Indefinite},
      {"0 / 0", Operation::Divide, Zero, Zero, Indefinite},
      {"inf / -inf", Operation::Divide, Infinity, MinusInfinity, Indefinite},
      // Division by zero with the exception masked.
      {"1 / 0", Operation::Divide, One, Zero, Infinity},
      {"1 / -0", Operation::Divide, One, MinusZero, MinusInfinity},
      {"-inf / 0", Operation::Divide, MinusInfinity, Zero, MinusInfinity},
      {"-1 / inf", Operation::Divide, MinusOne, Infinity, MinusZero},
      {"inf - -inf", Operation::Subtract, Infinity, MinusInfinity, Infinity},
      {"inf + largest", Operation::Add, Infinity, Largest, Infinity},
      // Signed zeros.
      {"-0 + -0", Operation::Add, MinusZero, MinusZero, MinusZero},
      {"0 + -0", Operation::Add, Zero, MinusZero, Zero},
      {"-0 - 0", Operation::Subtract, MinusZero, Zero, MinusZero},
      {"-1 + 1", Operation::Add, MinusOne, One, Zero},
      {"-0 * 1", Operation::Multiply, MinusZero, One, MinusZero},
      {"-0 / -1", Operation::Divide, MinusZero, MinusOne, Zero},
      // NaN operands: the larger significand wins, the positive one of
      // equal significands, and a signalling NaN comes out quiet.
      {"quiet + larger quiet", Operation::Add, QuietOne, MinusQuietTwo, MinusQuietTwo},
      {"larger quiet / quiet", Operation::Divide, MinusQuietTwo, QuietOne, MinusQuietTwo},
      {"equal significands", Operation::Multiply, Indefinite, {0x7fff, 0xc000000000000000},
       {0x7fff, 0xc000000000000000}},
      {"signalling * 1", Operation::Multiply, Signalling, One, {0xffff, 0xc000000000000005}},
      {"1 - signalling keeps its sign", Operation::Subtract, One, Signalling,
       {0xffff, 0xc000000000000005}},
      {"signalling + quiet", Operation::Add, Signalling, QuietOne, QuietOne},
      {"indefinite - 1", Operation::Subtract, Indefinite, One, Indefinite},
      // Encodings the FPU refuses are invalid operands, before any NaN.
      {"unnormal + 0", Operation::Add, Unnormal, Zero, Indefinite},
      {"quiet * unnormal", Operation::Multiply, QuietOne, Unnormal, Indefinite},
      {"pseudo-infinity - 1", Operation::Subtract, PseudoInfinity, One, Indefinite},
      {"pseudo-NaN / 1", Operation::Divide, PseudoNan, One, Indefinite},
      {"pseudo-zero + 0", Operation::Add, PseudoZero, Zero, Indefinite},
      // A pseudo-denormal is a number, and comes out normal.
      {"pseudo-denormal + 0", Operation::Add, PseudoDenormal, Zero, {0x0001, 0x8000000000000001}},
      {"pseudo-denormal * 1", Operation::Multiply, PseudoDenormal, One,
       {0x0001, 0x8000000000000001}},
  });
  // clang-format on
}

// A double keeps 53 of the 64 significand bits, so the low 11 are dropped and 0x400 is the tie; a
// float drops 40. Denormal results keep fewer still and must be rounded there directly. The value
// just above 2^-1075 shows it: rounded to 53 bits first it would become the tie itself and then
// zero, instead of the smallest denormal.
TEST(SoftExtended, StoresToDoubleAndFloatRoundingOnce) {
  struct Case {
    const char* what;
    Bits value;
    // Holds the bits of the double, or those of the float in the low 32 bits.
    uint64_t expected;
  };
  // clang-format off
  const Case doubles[] = {
      {"1 + 2^-53 is a tie, 1 is even", {0x3fff, 0x8000000000000400}, 0x3ff0000000000000},
      {"1 + 3 * 2^-53 ties up to even", {0x3fff, 0x8000000000000c00}, 0x3ff0000000000002},
      {"just above a tie", {0x3fff, 0x8000000000000401}, 0x3ff0000000000001},
      {"carry into the exponent", {0x3fff, 0xfffffffffffffc00}, 0x4000000000000000},
      {"the largest double and a half place ties up to infinity", {0x43fe, 0xfffffffffffffc00},
       0x7ff0000000000000},
      {"just below that tie", {0x43fe, 0xfffffffffffffbff}, 0x7fefffffffffffff},
      {"-2^1024", {0xc3ff, IntegerBit}, 0xfff0000000000000},
      {"the largest extended", Largest, 0x7ff0000000000000},
      {"2^-1074, the smallest denormal", {0x3bcd, IntegerBit}, 0x0000000000000001},
      {"2^-1075 ties down to zero", {0x3bcc, IntegerBit}, 0x0000000000000000},
      {"just above 2^-1075", {0x3bcc, 0x8000000000000001}, 0x0000000000000001},
      {"1.5 * 2^-1074 ties up to two", {0x3bcd, 0xc000000000000000}, 0x0000000000000002},
      {"2.5 * 2^-1074 ties down to two", {0x3bce, 0xa000000000000000}, 0x0000000000000002},
      {"just below 2^-1022 rounds up to the smallest normal", {0x3c00, 0xffffffffffffffff},
       0x0010000000000000},
      {"an extended denormal, negative", {0x8000, 1}, 0x8000000000000000},
      {"a quiet NaN loses its low payload", {0x7fff, 0xc000000000000001}, 0x7ff8000000000000},
      {"a signalling NaN comes out quiet", {0xffff, 0x8000000000000800}, 0xfff8000000000001},
      {"the indefinite", Indefinite, 0xfff8000000000000},
      {"an unnormal", Unnormal, 0xfff8000000000000},
      {"a pseudo-infinity", PseudoInfinity, 0xfff8000000000000},
      {"-inf", MinusInfinity, 0xfff0000000000000},
  };
  // clang-format on
  for (const Case& c : doubles) {
    SCOPED_TRACE(testing::Message() << c.what << ": " << Text(c.value));
    // The patterns are compared as hex text, so zero signs and NaN payloads count and a failure
    // shows them readably.
    EXPECT_EQ(Hex(BitsOfDouble(Make(c.value).ToDouble())), Hex(c.expected));
#if defined(__x86_64__)
    EXPECT_EQ(Hex(NativeToDouble(c.value)), Hex(c.expected)) << "on the x87 itself";
#endif
  }
  // clang-format off
  const Case floats[] = {
      {"1 + 2^-24 is a tie, 1 is even", {0x3fff, 0x8000008000000000}, 0x3f800000},
      {"1 + 3 * 2^-24 ties up to even", {0x3fff, 0x8000018000000000}, 0x3f800002},
      {"the largest float and a half place ties up to infinity", {0x407e, 0xffffff8000000000},
       0x7f800000},
      {"just below that tie", {0x407e, 0xffffff7fffffffff}, 0x7f7fffff},
      {"2^-149, the smallest denormal", {0x3f6a, IntegerBit}, 0x00000001},
      {"2^-150 ties down to -0", {0xbf69, IntegerBit}, 0x80000000},
      {"just above 2^-150", {0x3f69, 0x8000000000000001}, 0x00000001},
      {"just below 2^-126 rounds up to the smallest normal", {0x3f80, 0xffffffffffffffff},
       0x00800000},
      {"a signalling NaN comes out quiet", {0x7fff, 0x8000010000000000}, 0x7fc00001},
      {"the indefinite", Indefinite, 0xffc00000},
  };
  // clang-format on
  for (const Case& c : floats) {
    SCOPED_TRACE(testing::Message() << c.what << ": " << Text(c.value));
    EXPECT_EQ(Hex(BitsOfFloat(Make(c.value).ToFloat())), Hex(c.expected));
#if defined(__x86_64__)
    EXPECT_EQ(Hex(NativeToFloat(c.value)), Hex(c.expected)) << "on the x87 itself";
#endif
  }
}

// Loading never has to round, because 64 significand bits hold any double, float or 64-bit
// integer. Denormal doubles and floats become normal numbers: 2^-1074 gets the exponent field
// 0x3bcd. Only signalling NaNs change, as they gain the quiet bit.
TEST(SoftExtended, LoadsDoublesFloatsAndIntegersExactly) {
  struct Case {
    const char* what;
    // Built while the table is set up, so the type of the argument in each row chooses the
    // constructor being tested.
    SoftExtended loaded;
    Bits expected;
  };
  // clang-format off
  const Case cases[] = {
      {"1.0", SoftExtended(1.0), One},
      {"-0.0", SoftExtended(-0.0), MinusZero},
      {"0.1", SoftExtended(0.1), {0x3ffb, 0xccccccccccccd000}},
      {"the largest double", SoftExtended(DoubleFromBits(0x7fefffffffffffff)),
       {0x43fe, 0xfffffffffffff800}},
      {"the smallest double denormal", SoftExtended(DoubleFromBits(1)), {0x3bcd, IntegerBit}},
      {"the largest double denormal", SoftExtended(DoubleFromBits(0x000fffffffffffff)),
       {0x3c00, 0xfffffffffffff000}},
      {"-inf", SoftExtended(DoubleFromBits(0xfff0000000000000)), MinusInfinity},
      {"a signalling double NaN comes in quiet", SoftExtended(DoubleFromBits(0x7ff0000000000001)),
       {0x7fff, 0xc000000000000800}},
      {"the double default NaN", SoftExtended(DoubleFromBits(0xfff8000000000000)), Indefinite},
      {"the largest float", SoftExtended(FloatFromBits(0x7f7fffff)), {0x407e, 0xffffff0000000000}},
      {"the smallest float denormal", SoftExtended(FloatFromBits(1)), {0x3f6a, IntegerBit}},
      {"a signalling float NaN comes in quiet", SoftExtended(FloatFromBits(0xff800001)),
       {0xffff, 0xc000010000000000}},
      {"int64 minimum", SoftExtended(std::numeric_limits<int64_t>::min()), {0xc03e, IntegerBit}},
      {"int64 maximum", SoftExtended(std::numeric_limits<int64_t>::max()),
       {0x403d, 0xfffffffffffffffe}},
      {"int64 zero", SoftExtended(int64_t{0}), Zero},
      {"int32 minimum", SoftExtended(std::numeric_limits<int32_t>::min()), {0xc01e, IntegerBit}},
      {"int32 -1", SoftExtended(-1), MinusOne},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(BitsOf(c.loaded), c.expected) << c.what;
  }
}

TEST(SoftExtended, TruncatesToInt64WithTheIntegerIndefiniteOutOfRange) {
  // The out-of-range answer is also the correct result for -2^63, so the returned integer alone
  // does not tell the two apart.
  constexpr int64_t Indefinite64 = std::numeric_limits<int64_t>::min();
  // clang-format off
  const std::pair<Bits, int64_t> cases[] = {
      {{0x4000, 0xb99999999999999a}, 2},                   // 2.9
      {{0xc000, 0xb99999999999999a}, -2},                  // -2.9
      {{0xbffe, 0xffffffffffffffff}, 0},                   // just above -1
      {{0x8000, 1}, 0},                                    // a denormal
      {{0x403d, 0xfffffffffffffffe}, INT64_MAX},           // 2^63 - 1
      {{0xc03d, 0xfffffffffffffffe}, -INT64_MAX},          // -(2^63 - 1)
      {{0x403d, 0xffffffffffffffff}, INT64_MAX},           // 2^63 - 0.5 truncates in range
      {{0xc03e, IntegerBit}, std::numeric_limits<int64_t>::min()},  // -2^63 fits
      {{0x403e, IntegerBit}, Indefinite64},                // 2^63 does not
      {{0xc03e, 0x8000000000000001}, Indefinite64},        // -2^63 - 1
      {{0x40c5, IntegerBit}, Indefinite64},                // 2^198
      {Infinity, Indefinite64},
      {MinusInfinity, Indefinite64},
      {{0x7fff, 0xc000000000000001}, Indefinite64},        // NaN
      {Unnormal, Indefinite64},
  };
  // clang-format on
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(Make(value).ToInt64(), expected) << Text(value);
#if defined(__x86_64__)
    EXPECT_EQ(NativeToInt64(value), expected) << Text(value) << " on the x87 itself";
#endif
  }
}

// Anything smaller than 1 in magnitude becomes a zero that keeps its sign. From 2^63 on the last
// place is worth at least 1, so such values are whole already and must come back unchanged.
TEST(SoftExtended, TruncKeepsTheSignAndQuietsNans) {
  // clang-format off
  const std::pair<Bits, Bits> cases[] = {
      {{0x4000, 0xa000000000000000}, Two},                                  // 2.5
      {{0xc000, 0xa000000000000000}, {0xc000, IntegerBit}},                 // -2.5
      {{0xbffe, IntegerBit}, MinusZero},                                    // -0.5
      {{0x403d, 0x8000000000000001}, {0x403d, IntegerBit}},                 // 2^62 + 0.5
      {{0x403e, 0x8000000000000001}, {0x403e, 0x8000000000000001}},         // 2^63 + 1
      {{0x8000, 0x4000000000000000}, MinusZero},                            // a denormal
      {PseudoDenormal, Zero},
      {MinusInfinity, MinusInfinity},
      {MinusZero, MinusZero},
      {{0xffff, 0x8000000000000005}, {0xffff, 0xc000000000000005}},         // signalling
      {Unnormal, Indefinite},
  };
  // clang-format on
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(BitsOf(Trunc(Make(value))), expected) << Text(value);
#if defined(__x86_64__)
    EXPECT_EQ(NativeTrunc(value), expected) << Text(value) << " on the x87 itself";
#endif
  }
}

TEST(SoftExtended, ComparesInOrderAndNanUnordered) {
  // Ascending; values in one group are equal.
  // clang-format off
  const std::vector<std::vector<Bits>> ascending = {
      {MinusInfinity},
      {{0xfffe, 0xffffffffffffffff}},
      {MinusOne},
      {{0x8000, 0x0000000000000002}},
      {{0x8000, 0x0000000000000001}},
      {Zero, MinusZero},
      {SmallestDenormal},
      {{0x0000, 0x7fffffffffffffff}},
      {SmallestNormal, {0x0000, IntegerBit}},  // the pseudo-denormal of equal worth
      {One},
      {{0x3fff, 0x8000000000000001}},
      {Two},
      {Largest},
      {Infinity},
  };
  // clang-format on
  for (size_t i = 0; i < ascending.size(); ++i) {
    // Runs over all ordered pairs, a group with itself included. The positions i and j then
    // predict all six comparisons, even between different encodings of the same number.
    for (size_t j = 0; j < ascending.size(); ++j) {
      for (const Bits& leftBits : ascending[i]) {
        for (const Bits& rightBits : ascending[j]) {
          const SoftExtended left = Make(leftBits);
          const SoftExtended right = Make(rightBits);
          SCOPED_TRACE(Text(leftBits) + " against " + Text(rightBits));
          EXPECT_EQ(left == right, i == j);
          EXPECT_EQ(left != right, i != j);
          EXPECT_EQ(left < right, i < j);
          EXPECT_EQ(left <= right, i <= j);
          EXPECT_EQ(left > right, i > j);
          EXPECT_EQ(left >= right, i >= j);
        }
      }
    }
  }
  // Refused encodings compare as unordered, just like true NaNs; the pseudo-infinity must not pass
  // for an infinity.
  const Bits notNumbers[] = {Indefinite, {0x7fff, 0x8000000000000001}, Unnormal, PseudoInfinity};
  for (const Bits& nanBits : notNumbers) {
    // The list starts with the value itself, because a NaN is unequal even to itself.
    for (const Bits& otherBits : {nanBits, One, Infinity, Zero}) {
      const SoftExtended nan = Make(nanBits);
      const SoftExtended other = Make(otherBits);
      SCOPED_TRACE(Text(nanBits) + " against " + Text(otherBits));
      EXPECT_FALSE(nan == other);
      EXPECT_TRUE(nan != other);
      EXPECT_FALSE(nan < other || nan <= other || nan > other || nan >= other);
      EXPECT_FALSE(other < nan || other <= nan || other > nan || other >= nan);
    }
    EXPECT_TRUE(IsNan(Make(nanBits))) << Text(nanBits);
    EXPECT_FALSE(IsInf(Make(nanBits))) << Text(nanBits);
  }
}

// Mixes SoftExtended with int, float and double operands on either side, so it also fails to
// compile if an operator or a conversion goes missing.
TEST(SoftExtended, ReadsLikeLongDoubleInMixedExpressions) {
  SoftExtended angle = 0.1;
  angle += SoftExtended::FromBits(0x3ff8, 0xa3d70a3d70a3d70a);  // 0.01L
  EXPECT_EQ(angle.ToDouble(), 0.11);
  EXPECT_TRUE(10.99 < angle * 100 && angle * 100.0f < 11.01);
  // The difference is +0 and its negation must be -0. Negating by subtracting from zero would give
  // +0.
  EXPECT_EQ(BitsOf(-(angle - angle)), MinusZero);
  EXPECT_EQ(BitsOf(Fabs(-SoftExtended(2.5))), BitsOf(SoftExtended(2.5)));
  EXPECT_TRUE(Signbit(-SoftExtended()));
  EXPECT_TRUE(IsInf(SoftExtended(1) / 0));
  EXPECT_EQ(Trunc(SoftExtended(-7.75)).ToInt64(), -7);
}

// ---------------------------------------------------------------------------
// Differential runs against the x87: random operands drawn from a mix that
// leans on the edges, a fixed seed by default. SPIRALA_SOFT_EXTENDED_SEED
// picks another run.

uint64_t RunSeed() {
  // Text that does not begin with a number reads as seed 0, not as the default.
  if (const char* text = std::getenv("SPIRALA_SOFT_EXTENDED_SEED")) {
    return std::strtoull(text, nullptr, 10);
  }
  return 1987;
}

// A finite value with the biased exponent given; below the range it is
// denormalised, above it held at the largest exponent.
Bits Finite(bool negative, int biased, uint64_t significand) {
  // Expects a significand with the integer bit set, as Significand supplies.
  const uint16_t sign = negative ? 0x8000 : 0;
  if (biased >= 0x7fff) return {static_cast<uint16_t>(sign | 0x7ffe), significand};
  if (biased <= 0) {
    // Exponent 0 needs one shift to become the denormal of the same size, exponent -3 needs four.
    // A shift by 64 or more is undefined in C++, hence the explicit zero.
    const int shift = 1 - biased;
    significand = shift < 64 ? significand >> shift : 0;
    // A significand shifted out entirely is replaced by 1, so the result is never a zero.
    return {sign, significand != 0 ? significand : 1};
  }
  return {static_cast<uint16_t>(sign | biased), significand};
}

// Pair asks this before calculating with the exponent field, which says nothing useful for zeros,
// denormals, infinities, NaNs or refused encodings.
bool IsNormal(const Bits& bits) {
  const int biased = bits.signAndExponent & 0x7fff;
  return biased != 0 && biased != 0x7fff && (bits.significand & IntegerBit) != 0;
}

// Draws operands where mistakes are likely: near the limits of the formats, near ties, and among
// unusual encodings. All draws come from one generator, so an added, removed or reordered draw
// changes every later operand of the same seed.
class OperandMix {
 public:
  explicit OperandMix(uint64_t seed) : random_(seed) {}

  // Of a hundred operands about 4 are arbitrary bytes, 70 finite values of chosen exponent and
  // significand, 10 denormals, 13 zeros, infinities or NaNs, and 3 unusual encodings.
  Bits Operand() {
    const int kind = Between(0, 99);
    const bool negative = Chance(50);
    if (kind < 4) return {static_cast<uint16_t>(random_()), random_()};  // any ten bytes
    if (kind < 74) return Finite(negative, Exponent(), Significand());
    // Exponents from 0 down to -63 shift the significand by 1 to 64 places, so denormals of every
    // length appear, down to the smallest.
    if (kind < 84) return Finite(negative, -Between(0, 63), Significand());  // denormals
    if (kind < 97) return Exceptional(negative);
    return Unusual(negative);
  }

  // Two operands for an operation: often independent, else related so that
  // they align, cancel, tie, or meet at the ends of the range.
  std::pair<Bits, Bits> Pair(Operation operation) {
    if (operation == Operation::Divide && Chance(30)) return ExactQuotient();
    const Bits left = Operand();
    // A left operand that is not normal has no exponent to steer by, so its partner is drawn
    // independently.
    if (Chance(40) || !IsNormal(left)) return {left, Operand()};
    const int exponent = left.signAndExponent & 0x7fff;
    const bool negative = Chance(50);
    switch (operation) {
      case Operation::Add:
      case Operation::Subtract:
        switch (Between(0, 3)) {
          // Flipping the sign half of the time makes addition and subtraction alike either cancel
          // or double the operand.
          case 0:  // the same magnitude
            return {left,
                    {static_cast<uint16_t>(left.signAndExponent ^ (negative ? 0x8000 : 0)),
                     left.significand}};
          // An addend 64 exponents lower is half the last place. One exponent lower still is the
          // tie just below a power of two, and the optional low bit moves the sum off the tie.
          case 1:  // about half the last place of the other
            return {left, Finite(negative, exponent - 64 - Between(0, 1),
                                 IntegerBit + static_cast<uint64_t>(Between(0, 1)))};
          // Up to 70 places apart, the operands range from full overlap to the point where the
          // smaller one can affect only the rounding.
          default:
            return {left, Finite(negative, exponent + Between(-70, 70), Significand())};
        }
      // The exponent fields of a product add up, less one bias, so this solves for the right one.
      // With 0x4000 on the left and a target of 0x7ffe it is 0x7ffd. Finite pulls it back when it
      // falls outside the range.
      case Operation::Multiply:
        return {left, Finite(negative, ResultExponent() - exponent + 0x3fff, Significand())};
      // The same for a quotient, whose field is left minus right plus the bias.
      case Operation::Divide:
        return {left, Finite(negative, exponent - ResultExponent() + 0x3fff, Significand())};
    }
    return {left, Operand()};
  }

  double Double() {
    switch (Between(0, 3)) {
      case 0:
        return DoubleFromBits(random_());  // NaNs of both kinds included
      case 1:                              // denormals, zeros, infinities and NaNs
        return DoubleFromBits((random_() & 0x800fffffffffffff) >> Between(0, 52) |
                              (Chance(50) ? 0 : 0x7ff0000000000000));
      // Two draws in four come here: a random sign and fraction with one of the four lowest or
      // four highest exponents, the all-zero and all-one fields included.
      default: {
        const int exponent = Chance(50) ? Between(0, 3) : 0x7ff - Between(0, 3);
        return DoubleFromBits((random_() & 0x800fffffffffffff) | static_cast<uint64_t>(exponent)
                                                                     << 52);
      }
    }
  }

  float Float() {
    const auto bits = static_cast<uint32_t>(random_());
    switch (Between(0, 2)) {
      case 0:
        return FloatFromBits(bits);
      case 1:
        return FloatFromBits((bits & 0x807fffff) >> Between(0, 23) | (Chance(50) ? 0 : 0x7f800000));
      // Takes an exponent field of 0 to 3 or 0xfc to 0xff, the two ends of the float range.
      default:
        return FloatFromBits(
            (bits & 0x807fffff) |
            static_cast<uint32_t>(Chance(50) ? Between(0, 3) : 0xff - Between(0, 3)) << 23);
    }
  }

  int64_t Int64() {
    // The minimum has to be asked for by name, as the draw below cannot produce it.
    if (Chance(2)) return Chance(50) ? INT64_MIN : INT64_MAX;
    // Shifting by at least one keeps the magnitude below 2^63, so the cast and the negation cannot
    // overflow. The varying shift gives integers of every length, small ones included.
    const auto magnitude = static_cast<int64_t>(random_() >> Between(1, 63));
    return Chance(50) ? -magnitude : magnitude;
  }

  // Keeps the low 32 bits, so the 64-bit maximum turns into -1 and the minimum into 0.
  int32_t Int32() { return static_cast<int32_t>(Int64()); }

 private:
  // Both ends are included: Between(0, 3) has four outcomes.
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int percent) { return Between(0, 99) < percent; }

  // Biased exponents anywhere, around 1, and where the ends of extended,
  // double, float and int64 lie.
  int Exponent() {
    switch (Between(0, 8)) {
      case 0:
        return Between(1, 0x7ffe);
      case 1:
      case 2:
        // Having two of the nine cases, exponents within 80 of that of 1 are drawn twice as often
        // as the others.
        return 0x3fff + Between(-80, 80);
      case 3:
        return 0x7ffe - Between(0, 80);
      case 4:
        return 1 + Between(0, 80);
      case 5:  // double denormals and the largest doubles
        // 0x3c01 is the exponent of 2^-1022, the smallest normal double, and 70 below it passes
        // the last denormal, 2^-1074. 0x43fe belongs to the largest doubles, so two above it
        // overflows.
        return Chance(50) ? 0x3c01 + Between(-70, 3) : 0x43fe + Between(-2, 2);
      case 6:  // the same for float
        // 0x3f81 stands for 2^-126 and 0x407e for 2^127, the ends of the normal floats.
        return Chance(50) ? 0x3f81 + Between(-40, 3) : 0x407e + Between(-2, 2);
      case 7:  // around 2^63
        // Values with field 0x403e start at 2^63, so this range crosses the limit where ToInt64
        // stops giving the true integer.
        return 0x403e + Between(-3, 1);
      default:
        return 0x3fff + Between(-3, 3);
    }
  }

  // Significands with the integer bit: random, next to a power of two, with
  // only a few leading bits (whose products and sums are exact or ties), or
  // a one with zeros below it at a random place (a tie for some narrower
  // rounding).
  uint64_t Significand() {
    const uint64_t bits = random_() | IntegerBit;
    switch (Between(0, 4)) {
      // Either just above a power of two or just below the next one, where rounding carries or
      // cancellation is deepest.
      case 0:
        return Chance(50) ? IntegerBit + static_cast<uint64_t>(Between(0, 3))
                          : ~uint64_t{0} - static_cast<uint64_t>(Between(0, 3));
      case 1:
        // Keeps 1 to 24 leading bits and clears the rest.
        return bits & ~(~uint64_t{0} >> Between(1, 24));
      case 2: {
        // Often where a store to double or float rounds.
        const int place = Chance(50) ? Between(0, 62) : (Chance(50) ? 10 : 39);
        // Clears the bits up to and including the chosen place, then sets that one. Place 10
        // leaves 0x400 in the low 11 bits, the tie of a store to double; place 39 is the tie for
        // float. Stopping at 62 protects the integer bit.
        return (bits & ~((uint64_t{2} << place) - 1)) | (uint64_t{1} << place);
      }
      default:
        return bits;
    }
  }

  // Biased exponents of a product or quotient near the ends of the range.
  int ResultExponent() {
    // These are targets for the result and may lie outside the exponent field, as -70 or 0x8001,
    // so that results underflow or overflow.
    switch (Between(0, 2)) {
      case 0:
        return Between(-70, 70);
      case 1:
        return 0x7ffe + Between(-3, 3);
      default:
        return 0x3fff + Between(-5, 5);
    }
  }

  // A dividend that is a divisor times a short quotient, so the quotient is
  // exact, or a tie once it is a denormal.
  std::pair<Bits, Bits> ExactQuotient() {
    // Both factors keep only their upper 32 bits, so the product below fits 64 bits without loss.
    const uint64_t divisor = (random_() | IntegerBit) & ~(~uint64_t{0} >> 32);
    const uint64_t quotient = (random_() | IntegerBit) & ~(~uint64_t{0} >> 32);
    uint64_t product = (divisor >> 32) * (quotient >> 32);
    // Two 32-bit factors with their top bits set give at least 2^62, so one shift is enough to
    // bring the leading one to the integer bit.
    if ((product & IntegerBit) == 0) product <<= 1;
    const int divisorExponent = Exponent();
    // The dividend's exponent is that of the wanted quotient plus the divisor's, less one bias.
    // Where the product needed no shift, the quotient comes out one exponent lower than drawn.
    return {Finite(Chance(50), ResultExponent() + divisorExponent - 0x3fff, product),
            Finite(Chance(50), divisorExponent, divisor)};
  }

  // Zeros, infinities and NaNs.
  Bits Exceptional(bool negative) {
    const uint16_t sign = negative ? 0x8000 : 0;
    const uint16_t allOnes = sign | 0x7fff;
    switch (Between(0, 5)) {
      case 0:
        return {sign, 0};
      case 1:
        return {allOnes, IntegerBit};
      case 2:
        return {allOnes, random_() | IntegerBit | QuietBit};
      case 3: {
        // Dropping two bits keeps the payload clear of the integer and quiet bits.
        const uint64_t payload = random_() >> 2;
        // An empty payload would make this an infinity, so it is replaced by 1.
        return {allOnes, IntegerBit | (payload != 0 ? payload : 1)};  // signalling
      }
      case 4:
        return Indefinite;
      default:  // few payloads, so that two NaNs often tie
        // With only two payloads and either sign, pairs often have equal significands and then
        // exercise the rule that the positive NaN wins.
        return {allOnes, IntegerBit | QuietBit | static_cast<uint64_t>(Between(0, 1))};
    }
  }

  // The encodings the FPU refuses, and the pseudo-denormals it accepts.
  Bits Unusual(bool negative) {
    const uint16_t sign = negative ? 0x8000 : 0;
    switch (Between(0, 3)) {
      case 0:  // unnormals, pseudo-zero among them
        // One in ten gets an empty significand, which a random draw would practically never
        // produce.
        return {static_cast<uint16_t>(sign | Between(1, 0x7ffe)),
                Chance(10) ? 0 : random_() & ~IntegerBit};
      case 1:
        return {static_cast<uint16_t>(sign | 0x7fff), 0};
      case 2:
        // The lowest bit is forced on, since an empty significand would be the pseudo-infinity of
        // the case above.
        return {static_cast<uint16_t>(sign | 0x7fff), (random_() & ~IntegerBit) | 1};
      default:
        // A zero exponent with the integer bit set: the one encoding in this function that counts
        // as a number.
        return {sign, random_() | IntegerBit};
    }
  }

  std::mt19937_64 random_;
};

#if defined(__x86_64__)

// Counts a run's cases and reports the first mismatches, each with the seed
// that repeats it.
class Mismatches {
 public:
  explicit Mismatches(uint64_t seed) : seed_(seed) {}
  // The destructor reports, so a copy would report a second time.
  Mismatches(const Mismatches&) = delete;
  Mismatches& operator=(const Mismatches&) = delete;
  // Runs when the test body ends, while googletest still credits failures to that test. The total
  // is added only when mismatches went unprinted; up to ten have each been reported already.
  ~Mismatches() {
    testing::Test::RecordProperty("cases", std::to_string(cases_));
    if (count_ > ReportedMismatches) {
      ADD_FAILURE() << count_ << " mismatches in " << cases_
                    << " cases, SPIRALA_SOFT_EXTENDED_SEED=" << seed_;
    }
  }

  // Takes the description as a callable and runs it only for a mismatch that is printed, so the
  // millions of agreeing cases build no strings.
  template <typename Describe>
  void Check(bool agrees, const Describe& describe) {
    ++cases_;
    if (agrees) return;
    // Counting goes on after the limit, so the final total is complete.
    if (++count_ <= ReportedMismatches) {
      ADD_FAILURE() << describe() << " (SPIRALA_SOFT_EXTENDED_SEED=" << seed_ << ")";
    }
  }

 private:
  static constexpr int ReportedMismatches = 10;
  uint64_t seed_;
  int64_t cases_ = 0;
  int64_t count_ = 0;
};

TEST(SoftExtendedDifferential, X87RoundsToNearestAtExtendedPrecision) {
  // The mask leaves out the reserved bits: the usual word 0x037f becomes 0x033f.
  uint16_t control = 0;
  asm volatile("fnstcw %0" : "=m"(control));
  // Precision control 11 (64 bits), rounding control 00 (nearest), all six
  // exceptions masked: what every comparison below assumes.
  EXPECT_EQ(control & 0x0f3f, 0x033f) << Hex(control);
}

TEST(SoftExtendedDifferential, ArithmeticMatchesTheX87) {
  const uint64_t seed = RunSeed();
  OperandMix mix(seed);
  Mismatches mismatches(seed);
  // Four operations at 750000 pairs each make three million cases, all drawn from one sequence.
  for (const Operation operation : Operations) {
    for (int i = 0; i < 750000; ++i) {
      // Named, not bound: a lambda cannot capture a structured binding before clang 16.
      const std::pair<Bits, Bits> operands = mix.Pair(operation);
      const Bits& left = operands.first;
      const Bits& right = operands.second;
      const Bits soft = BitsOf(Apply(operation, Make(left), Make(right)));
      const Bits native = NativeApply(operation, left, right);
      mismatches.Check(soft == native, [&] {
        return Text(left) + " " + Symbol(operation) + " " + Text(right) + ": " + Text(soft) +
               ", the x87 gives " + Text(native);
      });
    }
  }
}

TEST(SoftExtendedDifferential, ComparisonsMatchTheX87) {
  // An offset of its own gives each differential test a different sequence from the same base
  // seed.
  const uint64_t seed = RunSeed() + 1;
  OperandMix mix(seed);
  Mismatches mismatches(seed);
  for (int i = 0; i < 300000; ++i) {
    // Pairs made for subtraction suit comparisons, because they often have equal magnitudes or
    // nearby exponents.
    const std::pair<Bits, Bits> operands = mix.Pair(Operation::Subtract);
    const Bits& leftBits = operands.first;
    const Bits& rightBits = operands.second;
    const SoftExtended left = Make(leftBits);
    const SoftExtended right = Make(rightBits);
    const long double nativeLeft = Opaque(ToNative(leftBits));
    const long double nativeRight = Opaque(ToNative(rightBits));
    // The order of the six answers must be the same in both arrays and in the message below,
    // because they are matched by position.
    const bool soft[] = {left == right, left != right, left<right, left <= right, left> right,
                         left >= right};
    const bool native[] = {
        nativeLeft == nativeRight, nativeLeft != nativeRight,
        nativeLeft<nativeRight, nativeLeft <= nativeRight, nativeLeft> nativeRight,
        nativeLeft >= nativeRight};
    mismatches.Check(std::equal(std::begin(soft), std::end(soft), std::begin(native)), [&] {
      return Text(leftBits) + " against " + Text(rightBits) +
             " ==, !=, <, <=, >, >=: " + Flags(soft) + ", the x87 gives " + Flags(native);
    });
  }
}

TEST(SoftExtendedDifferential, LoadsMatchTheX87) {
  const uint64_t seed = RunSeed() + 2;
  OperandMix mix(seed);
  Mismatches mismatches(seed);
  for (int i = 0; i < 300000; ++i) {
    const double value = mix.Double();
    const Bits soft = BitsOf(SoftExtended(value));
    // The volatile copy makes the FPU do the widening at run time, including the quieting of
    // signalling NaNs.
    const Bits native = FromNative(static_cast<long double>(Opaque(value)));
    mismatches.Check(soft == native, [&] {
      return "double " + Hex(BitsOfDouble(value)) + ": " + Text(soft) + ", the x87 gives " +
             Text(native);
    });
  }
  for (int i = 0; i < 300000; ++i) {
    const float value = mix.Float();
    const Bits soft = BitsOf(SoftExtended(value));
    const Bits native = FromNative(static_cast<long double>(Opaque(value)));
    mismatches.Check(soft == native, [&] {
      return "float " + Hex(BitsOfFloat(value)) + ": " + Text(soft) + ", the x87 gives " +
             Text(native);
    });
  }
  for (int i = 0; i < 200000; ++i) {
    const int64_t value64 = mix.Int64();
    const int32_t value32 = mix.Int32();
    const Bits soft64 = BitsOf(SoftExtended(value64));
    const Bits soft32 = BitsOf(SoftExtended(value32));
    const Bits native64 = FromNative(static_cast<long double>(Opaque(value64)));
    const Bits native32 = FromNative(static_cast<long double>(Opaque(value32)));
    // One case covers both widths, so a mismatch in either prints both.
    mismatches.Check(soft64 == native64 && soft32 == native32, [&] {
      return "integers " + std::to_string(value64) + " and " + std::to_string(value32) + ": " +
             Text(soft64) + " and " + Text(soft32) + ", the x87 gives " + Text(native64) + " and " +
             Text(native32);
    });
  }
}

TEST(SoftExtendedDifferential, StoresAndOneOperandFunctionsMatchTheX87) {
  const uint64_t seed = RunSeed() + 3;
  OperandMix mix(seed);
  Mismatches mismatches(seed);
  for (int i = 0; i < 400000; ++i) {
    // Each operand goes through seven checks, so 400000 draws make 2.8 million cases.
    const Bits bits = mix.Operand();
    const SoftExtended value = Make(bits);
    const long double native = Opaque(ToNative(bits));
    const auto describe = [&bits](const char* what, const std::string& soft,
                                  const std::string& x87) {
      return std::string(what) + " of " + Text(bits) + ": " + soft + ", the x87 gives " + x87;
    };

    const uint64_t softDouble = BitsOfDouble(value.ToDouble());
    const uint64_t nativeDouble = NativeToDouble(bits);
    mismatches.Check(softDouble == nativeDouble,
                     [&] { return describe("double", Hex(softDouble), Hex(nativeDouble)); });
    const uint32_t softFloat = BitsOfFloat(value.ToFloat());
    const uint32_t nativeFloat = NativeToFloat(bits);
    mismatches.Check(softFloat == nativeFloat,
                     [&] { return describe("float", Hex(softFloat), Hex(nativeFloat)); });
    const int64_t softInteger = value.ToInt64();
    const int64_t nativeInteger = NativeToInt64(bits);
    mismatches.Check(softInteger == nativeInteger, [&] {
      return describe("int64", std::to_string(softInteger), std::to_string(nativeInteger));
    });
    const Bits softTrunc = BitsOf(Trunc(value));
    const Bits nativeTrunc = NativeTrunc(bits);
    mismatches.Check(softTrunc == nativeTrunc,
                     [&] { return describe("Trunc", Text(softTrunc), Text(nativeTrunc)); });
    const Bits softFabs = BitsOf(Fabs(value));
    // The FPU only clears the sign bit here, and the comparison of bits requires the same of Fabs:
    // NaNs stay signalling and refused encodings stay as they are.
    const Bits nativeFabs = FromNative(std::fabs(native));
    mismatches.Check(softFabs == nativeFabs,
                     [&] { return describe("Fabs", Text(softFabs), Text(nativeFabs)); });
    const Bits softNegated = BitsOf(-value);
    // Likewise a pure sign flip, for NaNs too.
    const Bits nativeNegated = FromNative(-native);
    mismatches.Check(softNegated == nativeNegated,
                     [&] { return describe("negation", Text(softNegated), Text(nativeNegated)); });
    const bool softClass[] = {IsNan(value), IsInf(value), Signbit(value)};
    // Comparing the value with itself asks the FPU whether it is unordered, which holds for the
    // encodings it refuses as well as for NaNs. IsNan is expected to follow that.
    const bool nativeClass[] = {native != native, std::isinf(native), std::signbit(native)};
    mismatches.Check(
        std::equal(std::begin(softClass), std::end(softClass), std::begin(nativeClass)),
        [&] { return describe("IsNan, IsInf, Signbit", Flags(softClass), Flags(nativeClass)); });
  }
}

#else

// Elsewhere this skipped test takes the place of the differential runs, so the output shows that
// they did not happen.
TEST(SoftExtendedDifferential, NeedsAnX87) { GTEST_SKIP() << "no x87 here to compare with"; }

#endif

}  // namespace
