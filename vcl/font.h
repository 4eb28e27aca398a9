#pragma once

#include <string>

#include "vcl/colors.h"

class QFont;

namespace vcl {

// A font as the form description gives it: a family name, a height whose
// negative value is the character height in pixels, and a colour.
struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;
  TColor Color = clWindowText;

  friend bool operator==(const TFont&, const TFont&) = default;
};

// The Qt font that shows a TFont on this desktop. The Windows families the
// form was designed with do not exist here, so they are replaced by a font
// of similar metrics (see font.cpp).
QFont ToQFont(const TFont& font);

}  // namespace vcl
