/*
 * Installs an Xlib I/O error handler that leaves through _exit, so no destructors or exit handlers
 * run. The line and status for exhausted memory wait in globals, because Xlib hands the handler
 * nothing but the display.
 */
#include "vcl/qt/x_server_loss.h"

#include <QGuiApplication>
#include <cstdio>
#include <utility>

#include "vcl/last_line.h"
#include "vcl/start_up_watch.h"

// Xlib's macros (Bool, Status, None) break Qt's headers: Xlib comes last.
#include <X11/Xlib.h>
#include <unistd.h>

namespace vcl {
namespace {

std::string outOfMemoryEnd;
int outOfMemoryEndStatus = 1;

int EndAtOnce(Display* /*display*/) {
  if (!ClaimTheLastLine()) _exit(1);
  if (!outOfMemoryEnd.empty() && !RoomForAThread()) {
    std::fputs((outOfMemoryEnd + "\n").c_str(), stderr);
    _exit(outOfMemoryEndStatus);
  }
  std::fputs("spirala: the connection to the X server is lost\n", stderr);
  _exit(1);
}

}  // namespace

void EndAtOnceWhenTheXServerGoesAway(std::string outOfMemoryLine, int outOfMemoryStatus) {
  outOfMemoryEnd = std::move(outOfMemoryLine);
  outOfMemoryEndStatus = outOfMemoryStatus;
  // Installed last, so that the handler finds both globals filled in.
  if (QGuiApplication::platformName() == "xcb") XSetIOErrorHandler(EndAtOnce);
}

}  // namespace vcl
