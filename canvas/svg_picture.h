#pragma once

#include <string>

#include "canvas/drawing_record.h"

namespace canvas {

// The recorded picture as an SVG document, written by hand from the record
// (PaintVectors lays it out): as large as the bitmap, in its pixels, every
// point in the bitmap's own absolute coordinates. Fills become rectangles,
// strokes polylines with the stroke-dasharray of the dashed pen, and the
// strokes of pens wider than two pixels filled paths.
std::string PictureSvg(const TDrawingRecord& record);

}  // namespace canvas
