/*
 * Checks the integer rounding behind form scaling, then the scaling itself, where the form's font
 * follows the pixels per inch and other sizes follow a ratio of text heights.
 */
#include <gtest/gtest.h>

#include "vcl/form_scale.h"

namespace {

struct MulDivCase {
  int number, numerator, denominator, result;
};

TEST(MulDiv, RoundsToNearestWithHalvesAwayFromZero) {
  const MulDivCase cases[] = {
      {-11, 144, 96, -17},  // -16.5
      {-11, 120, 96, -14},  // -13.75
      {11, 144, 96, 17},
      {561, 19, 12, 888},
      {577, 19, 12, 914},
      {5, 1, 2, 3},
      {-5, 1, 2, -3},
      {5, -1, 2, -3},
      {7, 1, 3, 2},
      {8, 1, 3, 3},
      {0, 7, 3, 0},
      // No denominator, or a result beyond int: the platform's -1.
      {1, 1, 0, -1},
      {2000000000, 3, 2, -1},
      {-2000000000, 3, 2, -1},
  };
  for (const MulDivCase& c : cases) {
    EXPECT_EQ(vcl::MulDiv(c.number, c.numerator, c.denominator), c.result)
        << c.number << " * " << c.numerator << " / " << c.denominator;
  }
}

TEST(FormScale, FollowsThePixelsPerInchForTheFormFontAndTheTextHeightForTheRest) {
  const vcl::TFont design{"MS Sans Serif", -11};
  EXPECT_EQ(vcl::TFormScale::FormFont(design, 96), design);
  EXPECT_EQ(vcl::TFormScale::FormFont(design, 144).Height, -17);
  EXPECT_EQ(vcl::TFormScale::FormFont(design, 84).Height, -10);

  // Text height grows from 12 to 19: 979 * 19 / 12 = 1550.08 gives 1550, and -13 gives -20.58, so
  // -21. The form's font uses 144 / 96 instead: -11 becomes -16.5 and rounds to -17.
  const vcl::TFormScale scale(144, 12, 19);
  EXPECT_EQ(scale.FormFont(design).Height, -17);
  EXPECT_EQ(scale.Scale(979), 1550);
  EXPECT_EQ(scale.ControlFont({"MS Sans Serif", -13}).Height, -21);
  // A default scale leaves lengths unchanged.
  EXPECT_EQ(vcl::TFormScale().Scale(979), 979);
}

}  // namespace
