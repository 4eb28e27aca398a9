#include "vcl/printer.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include "vcl/image.h"
#include "vcl/picture_file.h"
#include "vcl/qt/picture_writer.h"
#include "vcl/qt/qt_string.h"
#include "vcl/whole_file.h"

namespace vcl {
namespace {

// A path as the system spells it.
std::string FileName(const QString& name) { return QFile::encodeName(name).toStdString(); }

// Qt's dialog tries a file chosen to print to by opening it before it
// accepts, which waits for ever on a FIFO, and asks whether to overwrite a
// device. Such a file is taken without that try: printing then refuses it
// as saving does. Should Qt's dialog be wired otherwise, it is left as is.
class PrintDialog : public QPrintDialog {
 public:
  PrintDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent) {
    auto* buttons = findChild<QDialogButtonBox*>();
    if (buttons == nullptr) return;
    if (disconnect(buttons, SIGNAL(accepted()), this, SLOT(_q_checkFields()))) {
      connect(buttons, &QDialogButtonBox::accepted, this, [this] { AcceptChosenFile(); });
    }
  }

 private:
  void AcceptChosenFile() {
    const auto* file = findChild<QLineEdit*>(QStringLiteral("filename"));
    if (file == nullptr || !file->isEnabled() || IsRegularFileOrNothing(FileName(file->text()))) {
      QMetaObject::invokeMethod(this, "_q_checkFields");
      return;
    }
    printer()->setOutputFormat(QPrinter::PdfFormat);
    printer()->setOutputFileName(file->text());
    QDialog::accept();
  }
};

}  // namespace

TPrinter::TPrinter() = default;

TPrinter::~TPrinter() = default;

QPrinter& TPrinter::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

// One page and one picture: no page ranges, no selection.
bool TPrinter::Execute(std::string_view title) {
  PrintDialog dialog(&Printer(), QApplication::activeWindow());
  dialog.setWindowTitle(ToQString(title));
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  return dialog.exec() == QDialog::Accepted;
}

void TPrinter::Print(TImage& image, const std::string& title) {
  QPrinter& printer = Printer();
  // Printed to a file, the page is saved as a picture is: made whole in
  // memory, then put in place of the old file only once it is all written.
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    const std::string path = FileName(printer.outputFileName());
    ExpectRegularFileOrNothing(path);
    const QByteArray page =
        PdfPage(printer.pageLayout(), printer.resolution(), image.Drawing(), title);
    if (page.isEmpty()) throw EWriteError(path, "stránku se nepodařilo vytvořit");
    WriteWholeFile(path, std::string_view(page.constData(), static_cast<std::size_t>(page.size())));
    return;
  }
  printer.setDocName(ToQString(title));
  if (!PaintPictureOnPage(printer, image.Drawing())) {
    throw EWriteError(printer.printerName().toStdString(), "tisk se nepodařilo dokončit");
  }
}

}  // namespace vcl
