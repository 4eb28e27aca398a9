#include "vcl/save_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QStandardPaths>

#include "vcl/qt/qt_string.h"

namespace vcl {
namespace {

QString NameFilter(const TFileType& type) {
  return ToQString(type.Description) + " (*." + ToQString(type.Extension) + ")";
}

// Qt's own dialog lays itself out on a grid; the note goes in a row of its
// own below everything else.
void AddNote(QFileDialog& dialog, const QString& note) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (grid == nullptr) return;
  auto* label = new QLabel(note, &dialog);
  label->setObjectName("note");
  label->setWordWrap(true);
  grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

// Qt's widget dialog rather than the desktop's: the same everywhere, with the
// timers ticking through its own loop, and within reach of the tests.
bool TSaveDialog::Execute() {
  QFileDialog dialog(QApplication::activeWindow(), ToQString(Title));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  for (const TFileType& type : FileTypes) filters << NameFilter(type);
  dialog.setNameFilters(filters);
  const bool typeOffered = FileTypeIndex >= 0 && FileTypeIndex < static_cast<int>(FileTypes.size());
  if (typeOffered) {
    dialog.selectNameFilter(filters[FileTypeIndex]);
    dialog.setDefaultSuffix(ToQString(FileTypes[FileTypeIndex].Extension));
  }
  // A name without an extension gets the one of the type chosen last.
  QObject::connect(&dialog, &QFileDialog::filterSelected, [&](const QString& filter) {
    const qsizetype index = filters.indexOf(filter);
    if (index >= 0) dialog.setDefaultSuffix(ToQString(FileTypes[index].Extension));
  });
  if (!Note.empty()) AddNote(dialog, ToQString(Note));
  const QFileInfo offered(QFile::decodeName(QByteArray::fromStdString(FileName)));
  dialog.setDirectory(offered.absolutePath());
  dialog.selectFile(offered.fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  FileName = QFile::encodeName(dialog.selectedFiles().front()).toStdString();
  FileTypeIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  return true;
}

std::string PicturesFolder() {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (!pictures.isEmpty() && QDir(pictures).exists())
    return QFile::encodeName(pictures).toStdString();
  return QFile::encodeName(QDir::homePath()).toStdString();
}

}  // namespace vcl
