/*
 * Sets the application-wide cursor flash time to 0 when a single-shot idle timer runs out; a key
 * press, mouse press or focus gain seen by the event filter puts the saved time back and starts
 * the timer afresh.
 */
#include "vcl/qt/caret_blink_timeout.h"

#include <QApplication>
#include <QEvent>

namespace vcl {

CaretBlinkTimeout::CaretBlinkTimeout(QObject* parent, int idleMilliseconds)
    : QObject(parent), flashTime_(QApplication::cursorFlashTime()) {
  idle_.setSingleShot(true);
  idle_.setInterval(idleMilliseconds);
  connect(&idle_, &QTimer::timeout, this, [this] { StopBlinking(); });
  idle_.start();
}

bool CaretBlinkTimeout::eventFilter(QObject* /*watched*/, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
      Restart();
      break;
    default:
      break;
  }
  return false;
}

// A flash time of 0 leaves the caret shown steadily.
void CaretBlinkTimeout::StopBlinking() {
  stopped_ = true;
  QApplication::setCursorFlashTime(0);
}

void CaretBlinkTimeout::Restart() {
  // Touches the application-wide setting only after a stop, not at every key press.
  if (stopped_) {
    stopped_ = false;
    QApplication::setCursorFlashTime(flashTime_);
  }
  idle_.start();
}

}  // namespace vcl
