/*
 * Checks how the description of the picture quotes the typed numbers: with a decimal comma,
 * without leading spaces, and shortened in the middle when they are long. One test cuts the angle
 * out of the whole sentence and compares it exactly; the other looks for both shortened numbers in
 * each kind of content.
 */
#include "program/picture_description.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// The coefficient is fixed at 5, so the text behind the angle has a known length. What lies
// between the two known parts is the angle as said; the first "a" in the tail is the Czech "and".
std::string SaidAngle(const std::string& typed) {
  const std::string said = DescribePicture(PictureContent::Traced, typed, "5");
  const std::string before = "spirála r = a/fi pro fi = ";
  const std::string after = " a a = 5. Spirála je nakreslena.";
  const std::size_t start = said.find(before) + before.size();
  return said.substr(start, said.size() - after.size() - start);
}

// A screen reader says a long text by its first and last 20 characters;
// one that shortening would not make shorter is said whole. Characters are
// counted as the user sees them, so a two-byte "é" or a four-byte emoji is
// one, and none is cut in the middle.
TEST(PictureDescription, QuotesALongTextByItsStartAndEnd) {
  const std::string twenty = "12345678901234567890";
  const std::string accented = Repeated("é", 20);  // 40 bytes
  // The limit is 41 characters: 42 would shrink to 20 + 1 + 20 = 41, while 41 would gain nothing.
  // In the last case five groups of four characters make 20, though they take 50 bytes.
  const struct {
    const char* what;
    std::string typed;
    std::string said;
  } cases[] = {
      {"ordinary", "3000", "3000"},
      {"a decimal point", "3000.5", "3000,5"},
      {"at the limit", twenty + "x" + twenty, twenty + "x" + twenty},
      {"one over", twenty + "xy" + twenty, twenty + "…" + twenty},
      {"leading spaces not counted", "   " + twenty + "x" + twenty, twenty + "x" + twenty},
      {"a megabyte of zeros", Repeated("0", 1 << 20) + "3000.5",
       Repeated("0", 20) + "…" + Repeated("0", 14) + "3000,5"},
      {"two-byte characters at the limit", accented + "x" + accented, accented + "x" + accented},
      {"two-byte characters one over", accented + "xy" + accented, accented + "…" + accented},
      {"four-byte characters across the cut", Repeated("😀", 50),
       Repeated("😀", 20) + "…" + Repeated("😀", 20)},
      {"a character of each length at the cut", Repeated("aé€😀", 30),
       Repeated("aé€😀", 5) + "…" + Repeated("aé€😀", 5)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SaidAngle(c.typed), c.said) << c.what;
  }
}

TEST(PictureDescription, ShortensBothNumbersInEveryContent) {
  const std::string longAngle = "1" + std::string(100, '0');
  const std::string longCoefficient = "0." + std::string(100, '0') + "1";
  const std::string fi = "fi = 1" + std::string(19, '0') + "…" + std::string(20, '0');
  const std::string a = "a = 0," + std::string(18, '0') + "…" + std::string(19, '0') + "1";
  for (PictureContent content :
       {PictureContent::Tracing, PictureContent::Traced, PictureContent::AxesOnly}) {
    const std::string said = DescribePicture(content, longAngle, longCoefficient);
    EXPECT_NE(said.find(fi), std::string::npos) << said;
    EXPECT_NE(said.find(a), std::string::npos) << said;
    // The size is in bytes. Unshortened, the two numbers alone would take 101 + 103 = 204, so the
    // bound fails if either is said whole along with the rest of the sentence.
    EXPECT_LT(said.size(), 200u) << said;
  }
}

}  // namespace
