/*
 * Passes MIME data to Qt's clipboard through one shared object.
 */
#include "vcl/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vcl {

void TClipboard::SetData(std::unique_ptr<QMimeData> data) {
  // setMimeData takes ownership, so release() prevents a double delete.
  QGuiApplication::clipboard()->setMimeData(data.release());
}

TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}

}  // namespace vcl
