#include "vcl/qt/qt_font.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "layout/font_substitute.h"
#include "vcl/qt/qt_string.h"

namespace vcl {

using layout::IsWindowsSansSerif;
using layout::SansSerifStretchPercent;
using layout::SansSerifSubstitute;

QFont ToQFont(const TFont& font) {
  QFont result;
  if (IsWindowsSansSerif(font.Name)) {
    result.setFamily(ToQString(SansSerifSubstitute));
    result.setStretch(SansSerifStretchPercent);
  } else {
    result.setFamily(ToQString(font.Name));
  }
  // The form gives negative heights only: the character height without
  // internal leading, which is what Qt calls the pixel size.
  result.setPixelSize(std::max(1, std::abs(font.Height)));
  return result;
}

}  // namespace vcl
