#pragma once

#include <string_view>

namespace layout {

// Liberation Sans has Arial's metrics, the nearest free match for the bitmap
// font "MS Sans Serif". At the same character height it runs about 7 % wider,
// which would push the longest captions past their designed widths and into
// their neighbours, so it is drawn narrowed to that extent.
inline constexpr std::string_view SansSerifSubstitute = "Liberation Sans";
inline constexpr int SansSerifStretchPercent = 93;

inline bool IsWindowsSansSerif(std::string_view family) { return family == "MS Sans Serif"; }

}  // namespace layout
