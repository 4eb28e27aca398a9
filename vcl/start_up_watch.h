#pragma once

#include <string>

namespace vcl {

// How a start-up that cannot go on ends: one line and a status each.
struct TStartUpEnds {
  std::string OutOfMemoryLine;
  int OutOfMemoryStatus = 1;
  // The system lets the program start no more threads (ulimit -u).
  std::string NoThreadLine;
  // The start-up has stood still, for no reason the program can tell.
  std::string StalledLine;
};

// Whether the address space still has room for one more thread's stack;
// where it has not, memory has run out. Safe in a signal handler.
bool RoomForAThread();

// Starts one thread and waits for it to end. Where the system refuses, the
// start-up ends at once with the matching line of `ends`.
void EndUnlessAThreadStarts(const TStartUpEnds& ends);

// Watches the start-up from now on, on a timer signal: a toolkit that could
// not start a thread it needs waits for it without end, and so does a
// library that ran out of memory in the middle of a reply. When the main
// thread stands still (its loop does not turn and it uses no processor
// time) for two seconds after a thread was refused or with the memory used
// up, or for a minute otherwise, the program ends with the matching line.
void WatchStartUp(const TStartUpEnds& ends);
// The toolkit could not start a thread: the watch gives up sooner.
void NoteThreadRefused();
// The main thread's loop turned.
void NoteStartUpProgress();
// The window is up: the watch ends.
void StopWatchingStartUp();

}  // namespace vcl
