#include "vcl/qt/picture_writer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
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

bool WritePng(QIODevice& file, const TCanvas& canvas) {
  QImageWriter writer(&file, "png");
  return writer.write(BitmapOf(canvas));
}

bool WriteSvg(QIODevice& file, const TDrawingRecord& record) {
  const std::string svg = PictureSvg(record);
  return file.write(svg.data(), static_cast<qint64>(svg.size())) == static_cast<qint64>(svg.size());
}

// One A4 page with the picture as large as fits inside the margins.
bool WritePdf(QIODevice& file, const TDrawingRecord& record) {
  QPdfWriter writer(&file);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(PageMarginMillimetres, PageMarginMillimetres,
                                  PageMarginMillimetres, PageMarginMillimetres),
                        QPageLayout::Millimeter);
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  PaintPictureInto(painter, QRectF(0, 0, writer.width(), writer.height()), record);
  return painter.end();
}

bool WriteFormat(QIODevice& file, TPictureFormat format, const TCanvas& canvas,
                 const TDrawingRecord& record) {
  switch (format) {
    case TPictureFormat::Png:
      return WritePng(file, canvas);
    case TPictureFormat::Svg:
      return WriteSvg(file, record);
    case TPictureFormat::Pdf:
      return WritePdf(file, record);
  }
  return false;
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
  QSaveFile file(name);
  if (!file.open(QIODevice::WriteOnly)) Fail(path, file.errorString());
  // QSaveFile keeps the first error of any write and then refuses to commit.
  if (!WriteFormat(file, format, canvas, record)) {
    const QString reason =
        file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("zápis selhal");
    file.cancelWriting();
    Fail(path, reason);
  }
  if (!file.commit()) Fail(path, file.errorString());
}

QMimeData* PictureMimeData(const TCanvas& canvas, const TDrawingRecord& record) {
  auto* data = new QMimeData;
  const QImage bitmap = BitmapOf(canvas).copy();
  data->setImageData(bitmap);
  data->setData(QStringLiteral("image/png"), PngBytes(bitmap));
  const std::string svg = PictureSvg(record);
  data->setData(QStringLiteral("image/svg+xml"),
                QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
  return data;
}

}  // namespace vcl
