#pragma once

namespace vcl {

// The program ends with one line of its own. Two threads may each be
// ending it at once (one out of memory, one crashing in a library): the
// first to claim the last line writes it, and the other writes nothing.
// Safe in a signal handler.
bool ClaimTheLastLine();

}  // namespace vcl
