#include "vcl/qt/picture_writer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "canvas/canvas.h"
#include "canvas/svg_picture.h"
#include "vcl/qt/picture_painter.h"
#include "vcl/qt/qt_string.h"

namespace vcl {
namespace {

// Room around the picture on a PDF page, as a printer leaves it.
constexpr double PageMarginMillimetres = 15;

[[noreturn]] void Fail(const std::string& path, const QString& reason) {
  throw EWriteError(path, reason.toStdString());
}

QByteArray SvgBytes(const TDrawingRecord& record) {
  const std::string svg = PictureSvg(record);
  return QByteArray(svg.data(), static_cast<qsizetype>(svg.size()));
}

// One A4 page with the picture as large as fits inside the margins.
QByteArray PdfBytes(const TDrawingRecord& record) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(PageMarginMillimetres, PageMarginMillimetres,
                                  PageMarginMillimetres, PageMarginMillimetres),
                        QPageLayout::Millimeter);
  QPainter painter;
  if (!painter.begin(&writer)) return {};
  PaintPictureInto(painter, QRectF(0, 0, writer.width(), writer.height()), record);
  painter.end();
  return bytes;
}

QByteArray PictureBytes(TPictureFormat format, const TCanvas& canvas,
                        const TDrawingRecord& record) {
  switch (format) {
    case TPictureFormat::Png:
      return PngBytes(BitmapOf(canvas));
    case TPictureFormat::Svg:
      return SvgBytes(record);
    case TPictureFormat::Pdf:
      return PdfBytes(record);
  }
  return {};
}

// Unbuffered, so that every write reaches the system at once and a short
// one is seen here; the next attempt then fails with the system's reason.
void WriteAll(QSaveFile& file, const std::string& path, const QByteArray& bytes) {
  qint64 written = 0;
  while (written < bytes.size()) {
    const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
    if (count <= 0) {
      const QString reason = file.errorString();
      file.cancelWriting();
      Fail(path, reason);
    }
    written += count;
  }
}

}  // namespace

QImage BitmapOf(const TCanvas& canvas) {
  // The canvas stores 0xFFRRGGBB words, which is Qt's RGB32 layout.
  return QImage(reinterpret_cast<const uchar*>(canvas.Bits()), canvas.Width(), canvas.Height(),
                canvas.Width() * static_cast<qsizetype>(sizeof(uint32_t)), QImage::Format_RGB32);
}

QByteArray PngBytes(const QImage& bitmap) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  bitmap.save(&buffer, "PNG");
  return bytes;
}

void WritePictureFile(const std::string& path, TPictureFormat format, const TCanvas& canvas,
                      const TDrawingRecord& record) {
  const QString name = ToQString(path);
  const QFileInfo target(name);
  if (target.exists() && !target.isFile()) Fail(path, "není obyčejný soubor");
  // Made whole before the file is touched.
  const QByteArray bytes = PictureBytes(format, canvas, record);
  if (bytes.isEmpty()) Fail(path, "obrázek se nepodařilo vytvořit");
  QSaveFile file(name);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) Fail(path, file.errorString());
  WriteAll(file, path, bytes);
  if (!file.commit()) Fail(path, file.errorString());
}

QMimeData* PictureMimeData(const TCanvas& canvas, const TDrawingRecord& record) {
  auto* data = new QMimeData;
  const QImage bitmap = BitmapOf(canvas).copy();
  data->setImageData(bitmap);
  data->setData(QStringLiteral("image/png"), PngBytes(bitmap));
  data->setData(QStringLiteral("image/svg+xml"), SvgBytes(record));
  return data;
}

}  // namespace vcl
