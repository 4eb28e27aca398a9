#include "plot/float_errors.h"

#include <cmath>

namespace plot {

double StoreDouble(long double value) {
  const double stored = static_cast<double>(value);
  if (std::isinf(stored) && !std::isinf(value)) throw EOverflow();
  return stored;
}

}  // namespace plot
