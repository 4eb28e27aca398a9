#pragma once

#include <QFont>

#include "vcl/font.h"

namespace vcl {

// The Qt font that shows a TFont on this desktop. The Windows families the
// form was designed with do not exist here, so they are replaced by a font
// of similar metrics (see qt_font.cpp).
QFont ToQFont(const TFont& font);

}  // namespace vcl
