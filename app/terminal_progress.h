#pragma once

#include <chrono>
#include <string>

#include "export/trace_export.h"
#include "trace/long_work.h"

// How far a long export has come, on standard error when that is a
// terminal: the share done and the time left, redrawn on one line and gone
// at the end, or when Ctrl+C ends the program. A short export shows
// nothing, and neither does one whose standard error is a file or a pipe.
// Wherever standard error goes, an export that will take more than a
// minute says how long in a line of its own once its pace is known, and
// one that would take more than an hour is ended there, unless allowed.
class TerminalProgress {
 public:
  TerminalProgress(std::string program, bool allowLong);
  ~TerminalProgress();
  TerminalProgress(const TerminalProgress&) = delete;
  TerminalProgress& operator=(const TerminalProgress&) = delete;

  // What ExportTrace calls with the share done. Throws trace::ETooLong,
  // with the line that says why, for an export that would take too long.
  trace::TraceProgress Reporter();

 private:
  using Clock = std::chrono::steady_clock;
  void Report(double done);
  void Judge(double secondsLeft);
  void Show(Clock::time_point now, double done);

  std::string program_;
  bool allowLong_;
  bool onTerminal_;
  bool shown_ = false;
  trace::FirstEstimate estimate_;
  Clock::time_point start_ = Clock::now();
  Clock::time_point lastShown_ = start_;
};
