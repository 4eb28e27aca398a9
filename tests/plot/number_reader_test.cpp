/*
 * Checks how ParseReal turns text into an extended value and how StoreDouble narrows one to
 * double. A table of short texts fixes the value and the error position, random texts are compared
 * with strtold, and the remaining tests cover the power tables, very long exponents, signed zeros
 * and overflow. A bad text is reported through errorPosition, while a value out of range throws
 * EOverflow.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>

#include "plot/plot.h"
#include "plot/powers_of_ten.h"
#include "support/expect_throw_msg.h"

namespace {

using plot::ParseReal;

// An errorPosition of 0 means the whole text was read; otherwise it counts characters from 1 and
// may lie one past the end, as 3 for "1e". On an error the value is just the digits gathered so
// far, without sign or decimal point: "-1.5x" gives 15.
struct ReaderCase {
  const char* text;
  int32_t errorPosition;
  long double value;
};

void PrintTo(const ReaderCase& c, std::ostream* out) { *out << "|" << c.text << "|"; }

// Case names from the text: letters and digits kept, anything else spelled
// as its character code.
std::string CaseName(const testing::TestParamInfo<ReaderCase>& info) {
  // The index keeps names unique, and googletest accepts only letters, digits and underscores in
  // them. "-2.5" at index 4 becomes "4__45_2_46_5".
  std::string name = std::to_string(info.index) + "_";
  for (const char* c = info.param.text; *c != '\0'; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c)))
      name += *c;
    else
      name += "_" + std::to_string(static_cast<unsigned char>(*c)) + "_";
  }
  return name;
}

class NumberReaderTable : public testing::TestWithParam<ReaderCase> {};

TEST_P(NumberReaderTable, GivesTheValueOrTheErrorPosition) {
  const ReaderCase& c = GetParam();
  const plot::ParseResult result = ParseReal(c.text);
  EXPECT_EQ(result.errorPosition, c.errorPosition) << "|" << c.text << "|";
  // This comparison takes -0 and +0 as equal, so the sign of a zero needs the signbit checks
  // further down.
  EXPECT_EQ(result.value, c.value) << "|" << c.text << "|";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NumberReaderTable,
    testing::Values(ReaderCase{"", 1, 0}, ReaderCase{"3000", 0, 3000}, ReaderCase{"   5", 0, 5},
                    ReaderCase{"+5", 0, 5}, ReaderCase{"-2.5", 0, -2.5L}, ReaderCase{".5", 0, 0.5L},
                    ReaderCase{"5.", 0, 5}, ReaderCase{".", 0, 0}, ReaderCase{"1e3", 0, 1000},
                    ReaderCase{"1E+2", 0, 100}, ReaderCase{"25e-1", 0, 2.5L},
                    ReaderCase{"e5", 0, 0}, ReaderCase{"3,5", 2, 3}, ReaderCase{"5 ", 2, 5},
                    ReaderCase{"abc", 1, 0}, ReaderCase{"-", 2, 0}, ReaderCase{"   ", 4, 0},
                    ReaderCase{"1e", 3, 1}, ReaderCase{"1.2.3", 4, 12}, ReaderCase{"-1.5x", 5, 15},
                    // Only spaces are skipped, never tabs.
                    ReaderCase{"\t5", 1, 0},
                    // The value returned with an error leaves out the exponent.
                    ReaderCase{"1.5e3x", 6, 15}, ReaderCase{"1e+", 4, 1}, ReaderCase{"- 5", 2, 0},
                    ReaderCase{"0.1", 0, 0.1L}, ReaderCase{"-0", 0, -0.0L}),
    CaseName);

TEST(NumberReader, MinusZeroKeepsItsSign) {
  EXPECT_TRUE(std::signbit(ParseReal("-0").value));
  EXPECT_TRUE(std::signbit(ParseReal("-0e9999").value));
  EXPECT_FALSE(std::signbit(ParseReal("0e-9999").value));
}

// The scaling is one rounded operation by an exact power of ten for up to
// 19 significant digits and |n| <= 27, so it must agree with a correctly
// rounded conversion of the same text.
TEST(NumberReader, AgreesWithCorrectRoundingForShortTexts) {
  std::mt19937_64 random(20261215);
  std::uniform_int_distribution<int> digitCount(1, 19);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> exponent(-27, 27);
  for (int i = 0; i < 200000; ++i) {
    std::string digits;
    for (int d = digitCount(random); d > 0; --d) digits += char('0' + digit(random));
    const int point = std::uniform_int_distribution<int>(0, int(digits.size()))(random);
    const int fractionDigits = int(digits.size()) - point;
    // The scaling exponent is e less the fraction digits, and the clamp keeps it within -27 to 27.
    // With 5 fraction digits, e may run from -22 to 32.
    const int e = std::clamp(exponent(random), fractionDigits - 27, fractionDigits + 27);
    std::string text = (random() & 1 ? "-" : "") + digits.substr(0, point) + "." +
                       digits.substr(point) + "e" + std::to_string(e);
    const plot::ParseResult result = ParseReal(text);
    ASSERT_EQ(result.errorPosition, 0) << text;
    ASSERT_EQ(result.value, std::strtold(text.c_str(), nullptr)) << text;
  }
}

TEST(NumberReader, PowerTablesHoldTheNearestExtendedValues) {
  // Each function is given the whole m and picks out its own part. For m = 4949 the parts are
  // 10^21, 10^320 and 10^4608, whose exponents add up to m.
  for (int m = 0; m < plot::MaxScaleExponent; m += 1) {
    const std::string units = "1e" + std::to_string(m % 32);
    const std::string thirtyTwos = "1e" + std::to_string(32 * ((m / 32) % 16));
    const std::string fiveTwelves = "1e" + std::to_string(512 * (m / 512));
    ASSERT_EQ(plot::PowerOfTenUnits(m), std::strtold(units.c_str(), nullptr)) << m;
    ASSERT_EQ(plot::PowerOfTenThirtyTwos(m), std::strtold(thirtyTwos.c_str(), nullptr)) << m;
    ASSERT_EQ(plot::PowerOfTenFiveTwelves(m), std::strtold(fiveTwelves.c_str(), nullptr)) << m;
  }
}

// 10^4949 is itself beyond the extended range, so a single division could not do it. The order
// matters because every step rounds, and here the last one ends among the denormals.
TEST(NumberReader, LongExponentsScaleInThreeRoundedSteps) {
  // m = 4950 - 1 = 4949 → 10^21 · 10^(32·10) · 10^(512·9), applied in that order.
  long double expected = 12345;
  expected /= 1e21L;
  expected /= 1e320L;
  expected /= 1e4608L;
  EXPECT_EQ(ParseReal("1234.5e-4948").value, expected);

  long double large = 7;
  large *= 1e4L;
  large *= 1e480L;
  large *= 1e4096L;
  EXPECT_EQ(ParseReal("7e4580").value, large);
}

TEST(NumberReader, OverflowRaisesTheFloatingPointError) {
  for (const char* text : {"1e5000", "-1e4933", "1.19e4933"}) {
    EXPECT_THROW_MSG(ParseReal(text), plot::EOverflow, "Floating point overflow") << text;
  }
  // Digits alone can overflow too, with no exponent in the text.
  EXPECT_THROW(ParseReal(std::string(4934, '9')), plot::EOverflow);
  EXPECT_EQ(ParseReal("1e4932").errorPosition, 0);
}

// Zero times an infinite power would be a NaN, so zero digits must stay zero whatever the
// exponent. The huge exponents also guard against wrapping: 4294967296 is 2^32, and cut to 32 bits
// it would turn 5e-4294967296 into 5.
TEST(NumberReader, ScalesBeyondTheTablesWithoutInfinity) {
  struct Case {
    std::string text;
    long double value;
    bool negative;
  };
  const Case cases[] = {
      {"0e5120", 0, false},  {"-0e99999999999", 0, true},           {"0.000e4294967296", 0, false},
      {"1e-5120", 0, false}, {"-1e-99999999999999999999", 0, true}, {"5e-4294967296", 0, false},
  };
  for (const Case& c : cases) {
    const plot::ParseResult result = ParseReal(c.text);
    EXPECT_EQ(result.errorPosition, 0) << c.text;
    EXPECT_EQ(result.value, c.value) << c.text;
    EXPECT_EQ(std::signbit(result.value), c.negative) << c.text;
  }
  for (const char* text : {"1e5120", "-2e99999999999", "3e4294967296", "1e2147483648"}) {
    EXPECT_THROW(ParseReal(text), plot::EOverflow) << text;
  }
}

TEST(NumberReader, ManyFractionDigitsWithAnExponentReadLikeAnyOther) {
  // There are 201 fraction digits, so the net exponent is 200 - 201 = -1 and the digits 25 become
  // 2.5.
  const std::string text = "0." + std::string(199, '0') + "25e200";
  const plot::ParseResult result = ParseReal(text);
  EXPECT_EQ(result.errorPosition, 0);
  EXPECT_EQ(result.value, 2.5L);
}

TEST(StoreDouble, RoundsToNearestAndRaisesBeyondTheDoubleRange) {
  EXPECT_EQ(plot::StoreDouble(0.1L), 0.1);
  EXPECT_EQ(plot::StoreDouble(-2.5L), -2.5);
  EXPECT_EQ(plot::StoreDouble(1.7976931348623157e308L), 1.7976931348623157e308);
  // Too small a value rounds to zero without raising; only the upper end of the range throws.
  EXPECT_EQ(plot::StoreDouble(1e-400L), 0.0);
  EXPECT_THROW(plot::StoreDouble(1e400L), plot::EOverflow);
  EXPECT_THROW(plot::StoreDouble(-1e309L), plot::EOverflow);
  EXPECT_THROW(plot::StoreDouble(ParseReal("1e400").value), plot::EOverflow);
}

}  // namespace
