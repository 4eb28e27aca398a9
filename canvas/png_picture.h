#pragma once

#include <string>

#include "canvas/canvas.h"

namespace canvas {

// The bitmap as a PNG file: 8-bit RGB, pixel for pixel, saying 96 pixels
// per inch as the SVG of the same picture implies. Made whole in memory;
// throws std::bad_alloc when memory runs out on the way, so that a picture
// that could not be made is never taken for one.
std::string PicturePng(const TCanvas& canvas);

}  // namespace canvas
