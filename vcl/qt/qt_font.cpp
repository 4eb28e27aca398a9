#include "vcl/qt/qt_font.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "vcl/qt/qt_string.h"

namespace vcl {
namespace {

// Liberation Sans has Arial's metrics, the nearest free match for the bitmap
// font "MS Sans Serif". At the same character height it runs about 7 % wider,
// which would push the longest captions past their designed widths and into
// their neighbours, so it is drawn narrowed to that extent.
constexpr std::string_view SansSerifSubstitute = "Liberation Sans";
constexpr int SansSerifStretchPercent = 93;

bool IsWindowsSansSerif(std::string_view family) { return family == "MS Sans Serif"; }

}  // namespace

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
