#include "vcl/start_up_watch.h"

#include "vcl/last_line.h"

#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>

namespace vcl {
namespace {

constexpr int TickSeconds = 1;
// Ticks without progress before the start-up is given up.
constexpr int StalledTicksAfterAFailure = 2;
constexpr int StalledTicks = 60;
// Less processor time than this in a tick is the tick's own handling.
constexpr std::int64_t BusyNanoseconds = 1'000'000;

// A thread's stack as glibc maps it for a thread started with the default
// attributes: the stack limit's size, 8 MiB unless the limit says.
std::size_t threadStackBytes = 8 << 20;

TStartUpEnds ends;
std::atomic<bool> watching{false};
std::atomic<bool> threadRefused{false};
std::atomic<unsigned> loopTurns{0};
timer_t timer{};
unsigned lastLoopTurns = 0;
std::int64_t lastBusyNanoseconds = 0;
int stalledTicks = 0;

void WriteLine(const std::string& line) {
  if (!ClaimTheLastLine()) return;
  const char newline = '\n';
  ssize_t ignored = write(STDERR_FILENO, line.data(), line.size());
  ignored = write(STDERR_FILENO, &newline, 1);
  static_cast<void>(ignored);
}

bool Limited(int resource) {
  rlimit limit{};
  return getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

// A refused thread under a limit of the address space and none of the
// processes (which binds no one but an ordinary user) had no room for its
// stack when it was refused, whatever room there is now that what was made
// for it has gone again.
bool OutOfMemory() {
  if (!RoomForAThread()) return true;
  return threadRefused && Limited(RLIMIT_AS) && (!Limited(RLIMIT_NPROC) || geteuid() == 0);
}

// Written with write(2) alone: it is called from a signal handler too.
[[noreturn]] void EndStartUp() {
  if (OutOfMemory()) {
    WriteLine(ends.OutOfMemoryLine);
    _exit(ends.OutOfMemoryStatus);
  }
  WriteLine(threadRefused ? ends.NoThreadLine : ends.StalledLine);
  _exit(1);
}

std::int64_t MainThreadBusyNanoseconds() {
  timespec busy{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &busy);
  return std::int64_t{busy.tv_sec} * 1'000'000'000 + busy.tv_nsec;
}

// Runs on the main thread, once a tick.
extern "C" void LookAtTheStartUp(int) {
  if (!watching) return;
  const int savedErrno = errno;
  const unsigned turns = loopTurns;
  const std::int64_t busy = MainThreadBusyNanoseconds();
  if (turns != lastLoopTurns || busy - lastBusyNanoseconds >= BusyNanoseconds) {
    stalledTicks = 0;
  } else {
    ++stalledTicks;
  }
  lastLoopTurns = turns;
  lastBusyNanoseconds = busy;
  if (stalledTicks >= StalledTicks) EndStartUp();
  if (stalledTicks >= StalledTicksAfterAFailure && (threadRefused || OutOfMemory())) EndStartUp();
  errno = savedErrno;
}

void* DoNothing(void*) { return nullptr; }

}  // namespace

bool RoomForAThread() {
  void* stack = mmap(nullptr, threadStackBytes, PROT_NONE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (stack == MAP_FAILED) return false;
  munmap(stack, threadStackBytes);
  return true;
}

void EndUnlessAThreadStarts(const TStartUpEnds& startUpEnds) {
  rlimit stackLimit{};
  if (getrlimit(RLIMIT_STACK, &stackLimit) == 0 && stackLimit.rlim_cur != RLIM_INFINITY)
    threadStackBytes = stackLimit.rlim_cur;
  pthread_t thread{};
  if (pthread_create(&thread, nullptr, DoNothing, nullptr) == 0) {
    pthread_join(thread, nullptr);
    return;
  }
  ends = startUpEnds;
  threadRefused = true;
  EndStartUp();
}

void WatchStartUp(const TStartUpEnds& startUpEnds) {
  ends = startUpEnds;
  struct sigaction look {};
  look.sa_handler = LookAtTheStartUp;
  look.sa_flags = SA_RESTART;
  sigemptyset(&look.sa_mask);
  sigaction(SIGALRM, &look, nullptr);
  // Aimed at the main thread, whose processor time it reads.
  sigevent event{};
  event.sigev_notify = SIGEV_THREAD_ID;
  event.sigev_signo = SIGALRM;
  event._sigev_un._tid = gettid();  // sigev_notify_thread_id, which this glibc does not name
  if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0) return;
  lastBusyNanoseconds = MainThreadBusyNanoseconds();
  watching = true;
  itimerspec ticks{};
  ticks.it_value.tv_sec = TickSeconds;
  ticks.it_interval.tv_sec = TickSeconds;
  timer_settime(timer, 0, &ticks, nullptr);
}

void NoteThreadRefused() { threadRefused = true; }

void NoteStartUpProgress() { ++loopTurns; }

void StopWatchingStartUp() {
  if (!watching.exchange(false)) return;
  // The handler stays: a tick on its way finds nothing to watch.
  timer_delete(timer);
}

}  // namespace vcl
