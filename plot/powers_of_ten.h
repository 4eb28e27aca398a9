#pragma once

#include <cstdint>

#include "plot/extended.h"

namespace plot {

// 10^m as the product of at most three table entries, each the extended
// value nearest the exact power:
//   10^(m mod 32) · 10^(32·((m div 32) mod 16)) · 10^(512·(m div 512)).
// Valid for 0 <= m < MaxScaleExponent.
inline constexpr int64_t MaxScaleExponent = 5120;

Extended PowerOfTenUnits(int64_t m);        // 10^(m mod 32)
Extended PowerOfTenThirtyTwos(int64_t m);   // 10^(32·((m div 32) mod 16))
Extended PowerOfTenFiveTwelves(int64_t m);  // 10^(512·(m div 512))

// The tables' entries as bits, for the tests to hold them to the decimal
// literals the compiler rounds on an x87 machine.
extern const ExtendedBits PowersOfTenUnitsBits[32];        // 10^0 … 10^31
extern const ExtendedBits PowersOfTenThirtyTwosBits[16];   // 10^0, 10^32 … 10^480
extern const ExtendedBits PowersOfTenFiveTwelvesBits[10];  // 10^0, 10^512 … 10^4608

}  // namespace plot
