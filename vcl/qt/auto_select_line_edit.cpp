/*
 * Lets QLineEdit handle the focus first, then selects everything unless a click, a window
 * activation or a popup brought it.
 */
#include "vcl/qt/auto_select_line_edit.h"

#include <QFocusEvent>

namespace vcl {

void AutoSelectLineEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
      break;
    default:
      selectAll();
  }
}

}  // namespace vcl
