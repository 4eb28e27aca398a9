/*
 * Each report goes to Judge whenever the estimate gives a figure, on a pipe too, and then, on a
 * terminal, to Show. Judge may throw, which skips Show, print a lasting line or stay silent. The
 * constructor takes over SIGINT and SIGTERM on a terminal and the destructor restores them.
 */
#include "app/terminal_progress.h"

#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

namespace {

// Goes back to the line's start and erases it.
constexpr char ClearLine[] = "\r\033[K";

// Nothing shows for an export done within this; after it, a redraw at most
// this often.
constexpr auto QuietStart = std::chrono::seconds(1);
constexpr auto Redraw = std::chrono::milliseconds(250);

// File-wide, so two objects on a terminal must not overlap: the second would save the first one's
// handler here.
struct sigaction previousInterrupt {};
struct sigaction previousTermination {};

// Uses write(2) because stdio must not be called from a handler. With the default action back in
// place, the raised signal, held until the handler returns, ends the process with that signal's
// own status.
extern "C" void ClearLineAndEnd(int signal) {
  static_cast<void>(write(STDERR_FILENO, ClearLine, sizeof ClearLine - 1));
  std::signal(signal, SIG_DFL);
  raise(signal);
}

}  // namespace

TerminalProgress::TerminalProgress(std::string program, bool allowLong)
    : program_(std::move(program)), allowLong_(allowLong), onTerminal_(isatty(STDERR_FILENO) == 1) {
  if (!onTerminal_) return;
  struct sigaction clear {};
  clear.sa_handler = ClearLineAndEnd;
  sigemptyset(&clear.sa_mask);
  sigaction(SIGINT, &clear, &previousInterrupt);
  sigaction(SIGTERM, &clear, &previousTermination);
}

TerminalProgress::~TerminalProgress() {
  if (!onTerminal_) return;
  if (shown_) std::fputs(ClearLine, stderr);
  sigaction(SIGINT, &previousInterrupt, nullptr);
  sigaction(SIGTERM, &previousTermination, nullptr);
}

trace::TraceProgress TerminalProgress::Reporter() {
  // The function holds a bare pointer to this object and must not outlive it.
  return [this](double done) { Report(done); };
}

void TerminalProgress::Report(double done) {
  const Clock::time_point now = Clock::now();
  const double elapsed = std::chrono::duration<double>(now - start_).count();
  if (const std::optional<double> left = estimate_.SecondsLeft(elapsed, done)) Judge(*left);
  if (onTerminal_) Show(now, done);
}

void TerminalProgress::Judge(double secondsLeft) {
  if (secondsLeft > trace::RefusedSeconds && !allowLong_) {
    throw trace::ETooLong(secondsLeft, "zápis by trval asi " + trace::DurationText(secondsLeft) +
                                           ", déle než hodinu; na tak dlouhý zápis je třeba "
                                           "volba --allow-long");
  }
  if (secondsLeft <= trace::AnnouncedSeconds) return;
  // A line of its own, above the progress: it stays when the progress goes.
  const std::string line = (shown_ ? ClearLine : "") + program_ + ": zápis potrvá asi " +
                           trace::DurationText(secondsLeft) + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

void TerminalProgress::Show(Clock::time_point now, double done) {
  // Reports at 0.9, 1.0, 1.1 and 1.3 s draw at 1.0 and 1.3 only.
  if (now - start_ < QuietStart || now - lastShown_ < Redraw) return;
  lastShown_ = now;
  shown_ = true;
  std::string line = ClearLine;
  // Rounded down, so 0.999 shows as 99 and 100 appears only once done reaches 1.
  line += program_ + ": " + std::to_string(std::lround(std::floor(done * 100))) + " % hotovo";
  if (const std::optional<double> left =
          trace::SecondsLeft(std::chrono::duration<double>(now - start_).count(), done)) {
    line += ", zbývá asi " + trace::DurationText(*left);
  }
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}
