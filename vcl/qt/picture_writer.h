#pragma once

#include <QByteArray>
#include <QImage>
#include <string>

#include "vcl/picture_file.h"

class QMimeData;

namespace vcl {

class TCanvas;
class TDrawingRecord;

// The canvas's bitmap as Qt sees it, sharing its pixels: valid while the
// canvas lives and is not drawn on.
QImage BitmapOf(const TCanvas& canvas);

QByteArray PngBytes(const QImage& bitmap);

// Writes the picture in `format` to `path`: into a temporary file beside it,
// renamed over the old one only once complete, so a failed or interrupted
// write leaves the old file as it was and no part of the new one. A path
// that names something other than a regular file (a folder, a device) is
// refused rather than replaced. Throws EWriteError.
void WritePictureFile(const std::string& path, TPictureFormat format, const TCanvas& canvas,
                      const TDrawingRecord& record);

// The picture for the clipboard: the bitmap as image/png (and as an image
// for Qt programs), the drawing as image/svg+xml.
QMimeData* PictureMimeData(const TCanvas& canvas, const TDrawingRecord& record);

}  // namespace vcl
