#pragma once

#include <stdexcept>

#include "plot/extended.h"

namespace plot {

// The floating-point errors of the arithmetic, with the messages the user
// sees in the error box.
class EMathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("Floating point overflow") {}
};

// Stores an extended value into a double, rounding to nearest. A value that
// rounds beyond the double range raises EOverflow instead of becoming
// infinity. Every number read from the user becomes plot state through here.
double StoreDouble(Extended value);

}  // namespace plot
