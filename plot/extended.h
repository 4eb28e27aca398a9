#pragma once

// The plot's extended type: the x87's own long double where the machine has
// one, SoftExtended, the same arithmetic in integers, where it has not (a
// WebAssembly build), or where SPIRALA_SOFT_EXTENDED asks for it, so that
// the tests can run the software arithmetic beside the FPU.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "plot/soft_extended.h"

namespace plot {

// An extended value as its bits: the sign and biased exponent, and the
// significand with its integer bit.
struct ExtendedBits {
  uint16_t signAndExponent;
  uint64_t significand;
};

#if (defined(__x86_64__) || defined(__i386__)) && !defined(SPIRALA_SOFT_EXTENDED)

inline constexpr bool HardwareExtended = true;
using Extended = long double;

inline Extended Trunc(Extended value) { return std::trunc(value); }
inline Extended Fabs(Extended value) { return std::fabs(value); }
inline bool IsNan(Extended value) { return std::isnan(value); }
inline bool IsInf(Extended value) { return std::isinf(value); }
inline double ToDouble(Extended value) { return static_cast<double>(value); }
// For a value inside the int32 range.
inline int32_t ToInt32(Extended value) { return static_cast<int32_t>(value); }

inline Extended FromBits(ExtendedBits bits) {
  long double value = 0;
  unsigned char bytes[sizeof value] = {};
  std::memcpy(bytes, &bits.significand, 8);
  std::memcpy(bytes + 8, &bits.signAndExponent, 2);
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

#else

inline constexpr bool HardwareExtended = false;
using Extended = SoftExtended;

inline double ToDouble(Extended value) { return value.ToDouble(); }
inline int32_t ToInt32(Extended value) { return static_cast<int32_t>(value.ToInt64()); }
inline Extended FromBits(ExtendedBits bits) {
  return SoftExtended::FromBits(bits.signAndExponent, bits.significand);
}

#endif

}  // namespace plot
