#pragma once

#include <cstdint>

namespace plot {

// 10^m as the product of at most three table entries, each the extended
// value nearest the exact power:
//   10^(m mod 32) · 10^(32·((m div 32) mod 16)) · 10^(512·(m div 512)).
// Valid for 0 <= m < MaxScaleExponent.
inline constexpr int64_t MaxScaleExponent = 5120;

long double PowerOfTenUnits(int64_t m);        // 10^(m mod 32)
long double PowerOfTenThirtyTwos(int64_t m);   // 10^(32·((m div 32) mod 16))
long double PowerOfTenFiveTwelves(int64_t m);  // 10^(512·(m div 512))

}  // namespace plot
