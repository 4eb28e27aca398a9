#pragma once

#include <string>

#include "vcl/graphics.h"

namespace vcl {

// A font as the form description gives it: a family name, a height whose
// negative value is the character height in pixels, and a colour.
struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;
  TColor Color = clWindowText;

  friend bool operator==(const TFont&, const TFont&) = default;
};

}  // namespace vcl
