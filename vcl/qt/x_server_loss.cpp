#include "vcl/qt/x_server_loss.h"

#include <QGuiApplication>
#include <cstdio>

// Xlib's macros (Bool, Status, None) break Qt's headers: Xlib comes last.
#include <X11/Xlib.h>
#include <unistd.h>

namespace vcl {
namespace {

int EndAtOnce(Display* /*display*/) {
  std::fputs("spirala: the connection to the X server is lost\n", stderr);
  _exit(1);
}

}  // namespace

void EndAtOnceWhenTheXServerGoesAway() {
  if (QGuiApplication::platformName() == "xcb") XSetIOErrorHandler(EndAtOnce);
}

}  // namespace vcl
