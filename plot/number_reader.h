#pragma once

#include <cstdint>
#include <string_view>

#include "plot/extended.h"

namespace plot {

struct ParseResult {
  Extended value;         // the number read; on an error, the digits read so far
  int32_t errorPosition;  // 0 on success, else the 1-based position of the
                          // first character that does not fit (length + 1
                          // when the text ends too early)
};

// Reads a decimal number: optional leading spaces, an optional sign, digits
// with an optional "." (always a point, whatever the locale), and an optional
// exponent "e"/"E" with an optional sign and at least one digit. Nothing may
// follow. Digits accumulate in extended precision and are then scaled by the
// power of ten in at most three rounded steps.
//
// A text whose value leaves the extended range raises EOverflow.
ParseResult ParseReal(std::string_view text);

}  // namespace plot
