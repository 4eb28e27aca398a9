/*
 * Tells overflow from an infinite input by checking the value before and after narrowing.
 */
#include "plot/float_errors.h"

#include <cmath>

namespace plot {

double StoreDouble(Extended value) {
  const double stored = ToDouble(value);
  if (std::isinf(stored) && !IsInf(value)) throw EOverflow();
  return stored;
}

}  // namespace plot
