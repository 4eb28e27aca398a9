#include "vcl/qt/centred_message_box.h"

#include <QGuiApplication>
#include <QScreen>

namespace vcl {

// The box takes its final size in QMessageBox::showEvent, and the window is
// mapped only after the show event, so this is the moment to place it.
void CentredMessageBox::showEvent(QShowEvent* event) {
  QMessageBox::showEvent(event);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The frame, where the window system knows it already, is part of
    // what gets centred.
    const QRect available = screen->availableGeometry();
    const QSize outer = frameGeometry().size();
    move(available.x() + (available.width() - outer.width()) / 2,
         available.y() + (available.height() - outer.height()) / 2);
  }
}

}  // namespace vcl
