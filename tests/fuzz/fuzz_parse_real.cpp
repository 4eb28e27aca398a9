// libFuzzer target for the number reader: every text must give either an
// error position inside the text (or just past its end), or a finite value,
// or the overflow error — never anything else.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "plot/float_errors.h"
#include "plot/number_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const plot::ParseResult result = plot::ParseReal(text);
    if (result.errorPosition < 0) std::abort();
    if (result.errorPosition > 0 && size_t(result.errorPosition) > size + 1) std::abort();
    if (!std::isfinite(result.value)) std::abort();
    if (result.errorPosition == 0) {
      try {
        plot::StoreDouble(result.value);
      } catch (const plot::EOverflow&) {
      }
    }
  } catch (const plot::EOverflow&) {
  }
  return 0;
}
