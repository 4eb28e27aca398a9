/*
 * Looks through the raw xcb events for the destruction of the main window and, on seeing it,
 * writes one line and ends the event loop with status 1.
 */
#include "vcl/qt/lost_window_watch.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <cstdio>

namespace vcl {

bool LostWindowWatch::nativeEventFilter(const QByteArray& eventType, void* message,
                                        qintptr* /*result*/) {
  if (eventType != "xcb_generic_event_t" || mainWindow_.isNull()) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit only marks an event sent by a client through SendEvent, so it is masked off.
  if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
  const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
  // Qt only destroys the window itself after the loop has ended.
  if (!mainWindow_->testAttribute(Qt::WA_WState_Created) ||
      destroyed->window != mainWindow_->winId())
    return false;
  std::fputs("spirala: another program destroyed the main window\n", stderr);
  QCoreApplication::exit(1);
  return false;
}

}  // namespace vcl
