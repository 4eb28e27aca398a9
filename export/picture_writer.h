#pragma once

#include <QByteArray>
#include <QImage>
#include <QMimeData>
#include <memory>
#include <string>

#include "export/file_types.h"

class QPageLayout;
class QPagedPaintDevice;

namespace canvas {
class TCanvas;
class TDrawingRecord;
}  // namespace canvas

namespace files {

using canvas::TCanvas;

// The canvas's bitmap as Qt sees it, sharing its pixels: valid while the
// canvas lives and is not drawn on.
QImage BitmapOf(const TCanvas& canvas);

// The bitmap as a PNG file (PicturePng). It says 96 pixels per inch, as the
// SVG of the same picture implies, on a scaled screen too. Throws
// std::bad_alloc when memory runs out.
QByteArray PngBytes(const TCanvas& canvas);

// One A4 page with the picture as large as fits inside the margins, titled
// `title` (nothing when empty). Throws std::bad_alloc when memory runs out.
QByteArray PdfBytes(const canvas::TDrawingRecord& record, const std::string& title);

// One page of `layout` at `dotsPerInch`, the picture on it as large as fits
// inside the margins, titled `title`. Throws std::bad_alloc when memory
// runs out.
QByteArray PdfPage(const QPageLayout& layout, int dotsPerInch, const canvas::TDrawingRecord& record,
                   const std::string& title);

// Paints the picture on a whole device, a PDF document or a printer's page,
// then ends the painting, which sends the document out: false when the
// device cannot be painted on or the end fails. When memory runs out half
// way the painter is abandoned, not ended, and std::bad_alloc goes on:
// ending it would write the document's tail, fail again and do so inside
// the unwinding.
bool PaintPictureOnPage(QPagedPaintDevice& device, const canvas::TDrawingRecord& record);

// The picture for the clipboard: the bitmap as image/png (and as an image
// for Qt programs), the drawing as image/svg+xml. Made whole or not at all:
// throws std::bad_alloc when memory runs out, before anything reaches the
// clipboard.
std::unique_ptr<QMimeData> PictureMimeData(const TCanvas& canvas,
                                           const canvas::TDrawingRecord& record);

// Writes the picture in `format` to `path`, made whole in memory first and
// then written as WriteFileWhole does: a failed or interrupted write leaves
// the old file as it was and no part of the new one, and a path that names
// something other than a regular file is refused rather than replaced. A
// PDF carries `title`. Needs no window and no running application. Throws
// EWriteError, or std::bad_alloc when memory runs out.
void WritePictureFile(const std::string& path, TPictureFormat format, const TCanvas& canvas,
                      const canvas::TDrawingRecord& record, const std::string& title);

}  // namespace files
