#pragma once

#include <QRectF>

class QPainter;

namespace canvas {
class TDrawingRecord;
}  // namespace canvas

namespace files {

// Paints the recorded picture as vectors (PaintVectors) into `area`, in the
// painter's coordinates: as large as fits, centred, keeping its aspect, and
// nothing of it outside the picture's own rectangle. The one renderer of
// the record for PDF files and for the printer.
void PaintPictureInto(QPainter& painter, const QRectF& area, const canvas::TDrawingRecord& record);

}  // namespace files
