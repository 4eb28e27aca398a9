/*
 * Checks how typed text becomes numbers for a plot: first the conversion from UTF-8 to Latin-1,
 * then the reading of the two entries. Both use tables of cases, and each case prints itself
 * through Shown so that odd bytes and spaces stay visible in the test output. Reading yields a
 * variant, either the two numbers or the message for the first bad entry, so the tests check which
 * one it holds before taking it out.
 */
#include "program/entries.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "form/form1_layout.h"

namespace {

// A text as a test's name shows it: printable ASCII as it is, any other
// byte in hex, quoted.
std::string Shown(std::string_view text) {
  std::string shown = "'";
  // The byte has to be unsigned: a negative char would fail the range test below and then index
  // Hex out of bounds.
  for (const unsigned char byte : text) {
    if (byte >= ' ' && byte < 0x7F) {
      shown += static_cast<char>(byte);
    } else {
      static constexpr char Hex[] = "0123456789ABCDEF";
      // One digit for each half of the byte, so 0xC3 is shown as \xC3.
      shown += {'\\', 'x', Hex[byte >> 4], Hex[byte & 0xF]};
    }
  }
  return shown + "'";
}

struct Latin1Case {
  std::string utf8;
  std::string latin1;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as the
// struct.
void PrintTo(const Latin1Case& c, std::ostream* out) { *out << Shown(c.utf8); }

class Latin1Text : public testing::TestWithParam<Latin1Case> {};

TEST_P(Latin1Text, KeepsLatin1AndMarksEverythingElse) {
  EXPECT_EQ(program::Latin1Text(GetParam().utf8), GetParam().latin1);
}

// Characters up to U+00FF become one byte: C3 A9 is 3·64 + 41 = 0xE9. A well-formed character
// above that becomes one question mark however many bytes it has. The literals are split because a
// hex escape would take in a digit that follows it, and the text with a zero byte gives its
// length, or it would end at the zero.
INSTANTIATE_TEST_SUITE_P(Texts, Latin1Text,
                         testing::Values(Latin1Case{"3000", "3000"},
                                         Latin1Case{" -2,5e3", " -2,5e3"},
                                         Latin1Case{"\xC2\xA0"
                                                    "5",
                                                    "\xA0"
                                                    "5"},                 // no-break space
                                         Latin1Case{"\xC3\xA9", "\xE9"},  // é
                                         Latin1Case{"\xC3\xBF", "\xFF"},  // ÿ, the last one
                                         Latin1Case{"\xC4\x8D"
                                                    "5",
                                                    "?5"},                 // č
                                         Latin1Case{"\xE2\x82\xAC", "?"},  // €
                                         Latin1Case{"\xF0\x9F\x98\x80"
                                                    "1",
                                                    "?1"},  // an emoji
                                         Latin1Case{"\xFF"
                                                    "1",
                                                    "?1"},           // no UTF-8 at all
                                         Latin1Case{"1\xC3", "1?"},  // cut short
                                         Latin1Case{"\xC3"
                                                    "1",
                                                    "?1"},                 // continuation missing
                                         Latin1Case{"\xC0\xB1", "??"},     // an overlong "1"
                                         Latin1Case{"\xE0\x80\xB1", "?"},  // another one
                                         Latin1Case{std::string("1\0"
                                                                "2",
                                                                3),
                                                    std::string("1\0"
                                                                "2",
                                                                3)}));

TEST(ReadEntries, TakesTwoNumbersAsOkDoes) {
  const auto entries = program::ReadEntries("3000", " 5");
  ASSERT_TRUE(std::holds_alternative<program::PlotEntries>(entries));
  // The angle is typed in hundredths of a radian, so 3000 becomes 30, while the coefficient is
  // taken as it stands. Its leading space is accepted; the table further down shows that a
  // trailing one is not.
  EXPECT_EQ(std::get<program::PlotEntries>(entries).TargetAngle, 30.0);
  EXPECT_EQ(std::get<program::PlotEntries>(entries).CoefficientA, 5.0);
}

struct RejectionCase {
  std::string_view angle;
  std::string_view coefficient;
  std::string_view message;
};

// The quotes from Shown make an empty entry or a trailing space visible, as in '' and '5 '.
void PrintTo(const RejectionCase& c, std::ostream* out) {
  *out << "fi " << Shown(c.angle) << " a " << Shown(c.coefficient);
}

class RejectedEntries : public testing::TestWithParam<RejectionCase> {};

// The angle is read first, so a bad angle is reported whatever a holds.
TEST_P(RejectedEntries, NameTheFirstEntryThatIsNoNumber) {
  const auto entries = program::ReadEntries(GetParam().angle, GetParam().coefficient);
  // Stops here if numbers came back, since std::get would throw on the wrong alternative.
  ASSERT_TRUE(std::holds_alternative<std::string_view>(entries));
  EXPECT_EQ(std::get<std::string_view>(entries), GetParam().message);
}

// The case with x and y has two bad entries and expects the angle's message, which pins down the
// order of reading.
INSTANTIATE_TEST_SUITE_P(Entries, RejectedEntries,
                         testing::Values(RejectionCase{"x", "5", form::AngleIsNotANumber},
                                         RejectionCase{"", "5", form::AngleIsNotANumber},
                                         RejectionCase{"x", "y", form::AngleIsNotANumber},
                                         RejectionCase{"3000", "", form::CoefficientIsNotANumber},
                                         RejectionCase{"3000", "?", form::CoefficientIsNotANumber},
                                         RejectionCase{"3000", "5 ",
                                                       form::CoefficientIsNotANumber}));

}  // namespace
