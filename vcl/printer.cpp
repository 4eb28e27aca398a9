#include "vcl/printer.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "vcl/image.h"
#include "vcl/picture_file.h"
#include "vcl/qt/picture_painter.h"
#include "vcl/qt/qt_string.h"

namespace vcl {

TPrinter::TPrinter() = default;

TPrinter::~TPrinter() = default;

QPrinter& TPrinter::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

// One page and one picture: no page ranges, no selection.
bool TPrinter::Execute(std::string_view title) {
  QPrintDialog dialog(&Printer(), QApplication::activeWindow());
  dialog.setWindowTitle(ToQString(title));
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  return dialog.exec() == QDialog::Accepted;
}

void TPrinter::Print(TImage& image) {
  QPrinter& printer = Printer();
  QPainter painter;
  if (!painter.begin(&printer)) {
    const QString where =
        printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    throw EWriteError(where.toStdString(), "tiskárnu se nepodařilo otevřít");
  }
  PaintPictureInto(painter, QRectF(0, 0, printer.width(), printer.height()), image.Drawing());
  painter.end();
}

}  // namespace vcl
