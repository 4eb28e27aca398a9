/*
 * Does the rounding arithmetic behind a form's rescale and applies it to fonts.
 */
#include "vcl/form_scale.h"

#include <cstdint>

namespace vcl {

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const int64_t product = int64_t{number} * numerator;
  // Half the divisor, added before the truncating division, rounds to nearest: for -11 × 120 / 96,
  // 1320 + 48 = 1368, 1368 / 96 gives 14, and the sign makes it -14.
  const int64_t half = (denominator < 0 ? -int64_t{denominator} : denominator) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  const int64_t magnitude = (product < 0 ? -product : product) + half;
  const int64_t quotient = magnitude / (denominator < 0 ? -int64_t{denominator} : denominator);
  // Tested before the sign is applied, so a result of exactly -2147483648 also gives -1.
  if (quotient > INT32_MAX) return -1;
  return static_cast<int>(negative ? -quotient : quotient);
}

TFont TFormScale::FormFont(const TFont& design, int pixelsPerInch) {
  TFont font = design;
  if (pixelsPerInch != DesignPixelsPerInch) {
    font.Height = MulDiv(design.Height, pixelsPerInch, DesignPixelsPerInch);
  }
  return font;
}

TFont TFormScale::ControlFont(const TFont& design) const {
  TFont font = design;
  font.Height = Scale(design.Height);
  return font;
}

}  // namespace vcl
