#include "export/printed_page.h"

#include <QFile>
#include <QPrinter>

#include "export/picture_writer.h"
#include "export/whole_file.h"

namespace files {

void PrintPicture(QPrinter& printer, const canvas::TDrawingRecord& record,
                  const std::string& title) {
  // Printed to a file, the page is saved as a picture is: made whole in
  // memory, then put in place of the old file only once it is all written.
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    const std::string path = QFile::encodeName(printer.outputFileName()).toStdString();
    WriteFileWhole(path, [&] {
      const QByteArray page = PdfPage(printer.pageLayout(), printer.resolution(), record, title);
      if (page.isEmpty()) throw EWriteError(path, "stránku se nepodařilo vytvořit");
      return page.toStdString();
    });
    return;
  }
  printer.setDocName(QString::fromStdString(title));
  if (!PaintPictureOnPage(printer, record)) {
    throw EWriteError(printer.printerName().toStdString(), "tisk se nepodařilo dokončit");
  }
}

}  // namespace files
