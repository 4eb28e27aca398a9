#include "vcl/printer.h"

#include <sys/stat.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include "vcl/qt/qt_string.h"

namespace vcl {
namespace {

// A path as the system spells it.
std::string FileName(const QString& name) { return QFile::encodeName(name).toStdString(); }

// A FIFO, a device or a folder: a file the dialog must not open to try.
bool IsNonRegularFile(const std::string& path) {
  struct stat target {};
  return stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode);
}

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
    if (file == nullptr || !file->isEnabled() || !IsNonRegularFile(FileName(file->text()))) {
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

}  // namespace vcl
