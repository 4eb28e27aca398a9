#pragma once

#include <chrono>
#include <string>

#include "ui/trace_export.h"

// How far a long export has come, on standard error when that is a
// terminal: the share done and the time left, redrawn on one line and gone
// at the end, or when Ctrl+C ends the program. A short export shows
// nothing, and neither does one whose standard error is a file or a pipe.
class TerminalProgress {
 public:
  explicit TerminalProgress(std::string program);
  ~TerminalProgress();
  TerminalProgress(const TerminalProgress&) = delete;
  TerminalProgress& operator=(const TerminalProgress&) = delete;

  // What ExportTrace calls with the share done; nothing without a terminal.
  TraceProgress Reporter();

 private:
  using Clock = std::chrono::steady_clock;
  void Show(double done);

  std::string program_;
  bool onTerminal_;
  bool shown_ = false;
  Clock::time_point start_ = Clock::now();
  Clock::time_point lastShown_ = start_;
};
