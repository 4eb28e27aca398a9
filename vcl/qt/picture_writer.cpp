/*
 * Turns a picture into PNG, SVG or PDF bytes, for a file or the clipboard. PNG comes from the
 * canvas's pixels, SVG and PDF from the drawing record. The bytes are built completely in memory,
 * and an empty array stands for failure, which WritePictureFile turns into EWriteError before it
 * writes anything. The painter and the PDF writer are held so that running out of memory can
 * abandon them instead of destroying them.
 */
#include "vcl/qt/picture_writer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <memory>
#include <new>

#include "canvas/canvas.h"
#include "canvas/svg_picture.h"
#include "vcl/qt/picture_painter.h"
#include "vcl/qt/qt_string.h"
#include "vcl/whole_file.h"

namespace vcl {
namespace {

// Room around the picture on a PDF page, as a printer leaves it.
constexpr double PageMarginMillimetres = 15;
// A printer's fine resolution, at which the picture's coordinates reach the
// PDF with room to spare.
constexpr int PdfDotsPerInch = 1200;
// 96 pixels per inch, the size a pixel has in SVG and CSS.
constexpr int DotsPerMeterAt96Dpi = 3780;

QByteArray SvgBytes(const TDrawingRecord& record) {
  const std::string svg = PictureSvg(record);
  return QByteArray(svg.data(), static_cast<qsizetype>(svg.size()));
}

QByteArray PictureBytes(TPictureFormat format, const TCanvas& canvas, const TDrawingRecord& record,
                        const std::string& title) {
  switch (format) {
    case TPictureFormat::Png:
      return PngBytes(BitmapOf(canvas));
    case TPictureFormat::Svg:
      return SvgBytes(record);
    case TPictureFormat::Pdf:
      return PdfBytes(record, title);
  }
  // A format that no case handles ends here, and the empty array counts as a failure.
  return {};
}

}  // namespace

QImage BitmapOf(const TCanvas& canvas) {
  // The canvas stores 0xFFRRGGBB words, which is Qt's RGB32 layout.
  return QImage(reinterpret_cast<const uchar*>(canvas.Bits()), canvas.Width(), canvas.Height(),
                canvas.Width() * static_cast<qsizetype>(sizeof(uint32_t)), QImage::Format_RGB32);
}

QByteArray PngBytes(const QImage& bitmap) {
  QImage at96Dpi = bitmap;
  // PNG stores its density in whole pixels per metre: 96 / 0.0254 = 3779.5, rounded to 3780.
  at96Dpi.setDotsPerMeterX(DotsPerMeterAt96Dpi);
  at96Dpi.setDotsPerMeterY(DotsPerMeterAt96Dpi);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  at96Dpi.save(&buffer, "PNG");
  return bytes;
}

QByteArray PdfBytes(const TDrawingRecord& record, const std::string& title) {
  // Margins of 15 mm leave 180 by 267 mm of the A4 sheet, some 8500 by 12600 dots at 1200 per
  // inch.
  const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(PageMarginMillimetres, PageMarginMillimetres,
                                 PageMarginMillimetres, PageMarginMillimetres),
                       QPageLayout::Millimeter);
  return PdfPage(a4, PdfDotsPerInch, record, title);
}

QByteArray PdfPage(const QPageLayout& layout, int dotsPerInch, const TDrawingRecord& record,
                   const std::string& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Abandoned with its painter when memory runs out: see PaintPictureOnPage.
  auto writer = std::make_unique<QPdfWriter>(&buffer);
  try {
    writer->setPageLayout(layout);
    writer->setResolution(dotsPerInch);
    writer->setTitle(ToQString(title));
    writer->setCreator(QStringLiteral("Hyperbolická spirála"));
    if (!PaintPictureOnPage(*writer, record)) return {};
  } catch (const std::bad_alloc&) {
    // After a failure inside PaintPictureOnPage the abandoned painter still refers to this writer,
    // so the writer is left undestroyed too.
    static_cast<void>(writer.release());
    throw;
  }
  return bytes;
}

bool PaintPictureOnPage(QPagedPaintDevice& device, const TDrawingRecord& record) {
  auto painter = std::make_unique<QPainter>();
  try {
    if (!painter->begin(&device)) return false;
    PaintPictureInto(*painter, QRectF(0, 0, device.width(), device.height()), record);
    // Ended here rather than in the destructor, so that a failure to finish the page reaches the
    // caller.
    return painter->end();
  } catch (const std::bad_alloc&) {
    // Leaked on purpose: the destructor of a painter that is still active calls end(), which would
    // go on writing the page with no memory to do it.
    static_cast<void>(painter.release());
    throw;
  }
}

void WritePictureFile(const std::string& path, TPictureFormat format, const TCanvas& canvas,
                      const TDrawingRecord& record, const std::string& title) {
  // Refused before the picture is made, which may take a while.
  ExpectRegularFileOrNothing(path);
  const QByteArray bytes = PictureBytes(format, canvas, record, title);
  if (bytes.isEmpty()) throw EWriteError(path, "obrázek se nepodařilo vytvořit");
  WriteWholeFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QMimeData* PictureMimeData(const TCanvas& canvas, const TDrawingRecord& record) {
  auto* data = new QMimeData;
  // BitmapOf only borrows the canvas's pixels; the copy keeps the clipboard's picture unchanged
  // when drawing goes on.
  const QImage bitmap = BitmapOf(canvas).copy();
  data->setImageData(bitmap);
  data->setData(QStringLiteral("image/png"), PngBytes(bitmap));
  data->setData(QStringLiteral("image/svg+xml"), SvgBytes(record));
  return data;
}

}  // namespace vcl
