#include "app/terminal_progress.h"

#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <string>
#include <utility>

namespace {

// Goes back to the line's start and erases it.
constexpr char ClearLine[] = "\r\033[K";

// Nothing shows for an export done within this; after it, a redraw at most
// this often.
constexpr auto QuietStart = std::chrono::seconds(1);
constexpr auto Redraw = std::chrono::milliseconds(250);

struct sigaction previousInterrupt {};
struct sigaction previousTermination {};

extern "C" void ClearLineAndEnd(int signal) {
  static_cast<void>(write(STDERR_FILENO, ClearLine, sizeof ClearLine - 1));
  std::signal(signal, SIG_DFL);
  raise(signal);
}

// "1 h 5 min", "3 min 12 s", "45 s".
std::string Duration(double seconds) {
  const long total = std::lround(seconds);
  const long hours = total / 3600;
  const long minutes = total / 60 % 60;
  if (hours > 0) return std::to_string(hours) + " h " + std::to_string(minutes) + " min";
  if (minutes > 0) return std::to_string(minutes) + " min " + std::to_string(total % 60) + " s";
  return std::to_string(total) + " s";
}

}  // namespace

TerminalProgress::TerminalProgress(std::string program)
    : program_(std::move(program)), onTerminal_(isatty(STDERR_FILENO) == 1) {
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

TraceProgress TerminalProgress::Reporter() {
  if (!onTerminal_) return {};
  return [this](double done) { Show(done); };
}

void TerminalProgress::Show(double done) {
  const Clock::time_point now = Clock::now();
  if (now - start_ < QuietStart || now - lastShown_ < Redraw) return;
  lastShown_ = now;
  shown_ = true;
  std::string line = ClearLine;
  line += program_ + ": " + std::to_string(std::lround(std::floor(done * 100))) + " % hotovo";
  if (done > 0) {
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    line += ", zbývá asi " + Duration(elapsed * (1 - done) / done);
  }
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}
