/*
 * Makes the picture's outputs: PNG, SVG and PDF bytes, a painted page, a file and clipboard data.
 * Bitmaps come from the canvas and vectors from the record, so callers that pass both must pass a
 * pair showing the same drawing. PDF output runs from PdfBytes through PdfPage and
 * PaintPictureOnPage to PaintPictureInto. A failed PDF is returned as empty bytes, which
 * WritePictureFile turns into an EWriteError.
 */
#include "export/picture_writer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <memory>
#include <new>
#include <stdexcept>

#include "canvas/canvas.h"
#include "canvas/png_picture.h"
#include "canvas/svg_picture.h"
#include "export/picture_painter.h"
#include "export/whole_file.h"

namespace files {
namespace {

// Room around the picture on a PDF page, as a printer leaves it.
constexpr double PageMarginMillimetres = 15;
// A printer's fine resolution, at which the picture's coordinates reach the
// PDF with room to spare.
constexpr int PdfDotsPerInch = 1200;

QByteArray SvgBytes(const canvas::TDrawingRecord& record) {
  const std::string svg = PictureSvg(record);
  return QByteArray(svg.data(), static_cast<qsizetype>(svg.size()));
}

std::string PictureBytes(TPictureFormat format, const TCanvas& canvas,
                         const canvas::TDrawingRecord& record, const std::string& title) {
  switch (format) {
    case TPictureFormat::Png:
      return PicturePng(canvas);
    case TPictureFormat::Svg:
      return PictureSvg(record);
    case TPictureFormat::Pdf:
      return PdfBytes(record, title).toStdString();
  }
  // Reached only by a value outside the enum; the empty result counts as a failure in
  // WritePictureFile.
  return {};
}

}  // namespace

// The image borrows the canvas's pixels without copying them, so it is valid only while the canvas
// keeps that buffer. Take a copy() for anything that lives longer.
QImage BitmapOf(const TCanvas& canvas) {
  // The canvas stores 0xFFRRGGBB words, which is Qt's RGB32 layout.
  return QImage(reinterpret_cast<const uchar*>(canvas.Bits()), canvas.Width(), canvas.Height(),
                canvas.Width() * static_cast<qsizetype>(sizeof(uint32_t)), QImage::Format_RGB32);
}

QByteArray PngBytes(const TCanvas& canvas) {
  const std::string png = PicturePng(canvas);
  return QByteArray(png.data(), static_cast<qsizetype>(png.size()));
}

QByteArray PdfBytes(const canvas::TDrawingRecord& record, const std::string& title) {
  // The margins leave 180 by 267 mm of the A4 page, about 8504 by 12614 dots at 1200 per inch.
  const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(PageMarginMillimetres, PageMarginMillimetres,
                                 PageMarginMillimetres, PageMarginMillimetres),
                       QPageLayout::Millimeter);
  return PdfPage(a4, PdfDotsPerInch, record, title);
}

QByteArray PdfPage(const QPageLayout& layout, int dotsPerInch, const canvas::TDrawingRecord& record,
                   const std::string& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Abandoned with its painter when memory runs out: see PaintPictureOnPage.
  auto writer = std::make_unique<QPdfWriter>(&buffer);
  try {
    // Layout and resolution come before painting, because PaintPictureOnPage takes its area from
    // the device's width and height, which depend on both.
    writer->setPageLayout(layout);
    writer->setResolution(dotsPerInch);
    writer->setTitle(QString::fromStdString(title));
    writer->setCreator(QStringLiteral("Hyperbolická spirála"));
    if (!PaintPictureOnPage(*writer, record)) return {};
  } catch (const std::bad_alloc&) {
    static_cast<void>(writer.release());
    throw;
  }
  return bytes;
}

bool PaintPictureOnPage(QPagedPaintDevice& device, const canvas::TDrawingRecord& record) {
  auto painter = std::make_unique<QPainter>();
  try {
    // False here means nothing was painted; end() below reports whether the finished page
    // succeeded, and PdfPage returns no bytes in either case.
    if (!painter->begin(&device)) return false;
    PaintPictureInto(*painter, QRectF(0, 0, device.width(), device.height()), record);
    return painter->end();
  } catch (const std::bad_alloc&) {
    // Given up without being deleted, as the destructor would call end() and carry on with a page
    // cut off halfway. The painter then stays active on the device, which is why PdfPage gives up
    // its writer as well.
    static_cast<void>(painter.release());
    throw;
  }
}

void WritePictureFile(const std::string& path, TPictureFormat format, const TCanvas& canvas,
                      const canvas::TDrawingRecord& record, const std::string& title) {
  WriteFileWhole(path, [&] {
    std::string bytes;
    try {
      bytes = PictureBytes(format, canvas, record, title);
    } catch (const std::runtime_error&) {
      bytes.clear();
    }
    // A runtime_error was turned into empty bytes above, so it ends in the same EWriteError as a
    // failed PDF. std::bad_alloc is no runtime_error and leaves this callback unchanged.
    if (bytes.empty()) throw EWriteError(path, "obrázek se nepodařilo vytvořit");
    return bytes;
  });
}

std::unique_ptr<QMimeData> PictureMimeData(const TCanvas& canvas,
                                           const canvas::TDrawingRecord& record) {
  auto data = std::make_unique<QMimeData>();
  data->setData(QStringLiteral("image/png"), PngBytes(canvas));
  data->setData(QStringLiteral("image/svg+xml"), SvgBytes(record));
  // Copied because BitmapOf only borrows the pixels, while the clipboard data may outlive the
  // canvas.
  const QImage bitmap = BitmapOf(canvas).copy();
  // A copy that found no memory is a null image, not an exception.
  if (bitmap.isNull()) throw std::bad_alloc();
  data->setImageData(bitmap);
  return data;
}

}  // namespace files
