#pragma once

#include "vcl/font.h"

namespace vcl {

// number × numerator ÷ denominator, rounded to the nearest whole number
// with halves away from zero, as the platform's MulDiv does; -1 when the
// denominator is 0 or the result does not fit.
int MulDiv(int number, int numerator, int denominator);

// The rescale a form gets when it is loaded on a screen other than the one
// it was designed on (96 pixels per inch). First the form font follows the
// screen's pixels per inch; then, when the text height of that font differs
// from the designed one, every position, size and font of the controls is
// scaled by the ratio of the two text heights.
class TFormScale {
 public:
  // No rescale: a screen like the designer's.
  TFormScale() = default;
  // `designTextHeight` and `textHeight` are the heights of "0" in the form
  // font before and after it followed the screen.
  TFormScale(int pixelsPerInch, int designTextHeight, int textHeight)
      : pixelsPerInch_(pixelsPerInch),
        designTextHeight_(designTextHeight),
        textHeight_(textHeight) {}

  static constexpr int DesignPixelsPerInch = 96;

  // The form font on this screen.
  static TFont FormFont(const TFont& design, int pixelsPerInch);
  TFont FormFont(const TFont& design) const { return FormFont(design, pixelsPerInch_); }

  // A control's position, size or own font height.
  int Scale(int designValue) const { return MulDiv(designValue, textHeight_, designTextHeight_); }
  TFont ControlFont(const TFont& design) const;

 private:
  int pixelsPerInch_ = DesignPixelsPerInch;
  int designTextHeight_ = 1;
  int textHeight_ = 1;
};

}  // namespace vcl
