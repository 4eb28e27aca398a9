#pragma once

#include "vcl/font.h"

namespace vcl {

// The primary screen's logical pixels per inch: what is left of the
// desktop's scale once Qt has taken its whole device pixels (96 on an
// unscaled screen and at 200 %, 144 at 150 %).
int ScreenPixelsPerInch();

// The height of the text "0" in a font, in pixels.
int TextHeight(const TFont& font);

}  // namespace vcl
