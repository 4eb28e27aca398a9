#pragma once

#include <string>

namespace vcl {

// When the X server goes away, Xlib (which Qt's X11 support uses beside
// xcb) reports it in three lines and then calls exit() from inside its
// error handler, so every static destructor runs against a dead connection
// and may land in the handler again. Instead the program says so in one
// line and ends at once with status 1. Does nothing on other platforms.
// xcb closes the connection as well when it cannot allocate for what the
// server sent: where memory has run out, the program ends with
// `outOfMemoryLine` and `outOfMemoryStatus` instead.
void EndAtOnceWhenTheXServerGoesAway(std::string outOfMemoryLine, int outOfMemoryStatus);

}  // namespace vcl
