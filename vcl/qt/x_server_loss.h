#pragma once

namespace vcl {

// When the X server goes away, Xlib (which Qt's X11 support uses beside
// xcb) reports it in three lines and then calls exit() from inside its
// error handler, so every static destructor runs against a dead connection
// and may land in the handler again. Instead the program says so in one
// line and ends at once with status 1. Does nothing on other platforms.
void EndAtOnceWhenTheXServerGoesAway();

}  // namespace vcl
