#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <vector>

#include "trace/tick_schedule.h"

namespace vcl {

class FrameTicker;

// Delivers the ticks of timers faster than the screen once per display
// frame: at each frame every tick that has come due runs, in the order of
// the deadlines, each exactly as a tick of its own. A screen shows no more
// than a frame, so the picture is repainted once for all of them, and the
// program wakes some sixty times a second instead of a thousand.
//
// The frame comes from a timer at the screen's refresh rate rather than
// from the window system's frame callbacks, which stop while the window is
// hidden and would stop a trace with it.
class FrameClock : public QObject {
 public:
  static FrameClock& Instance();

  // Microseconds of a steady clock; tests put a clock of their own here.
  using Clock = std::function<int64_t()>;
  int64_t Now() const { return clock_(); }
  void SetClock(Clock clock);

  // The frame interval, and how far back a frame catches up after a stall
  // (trace::CatchUpWindow).
  int64_t FrameInterval() const { return frameInterval_; }
  int64_t CatchUpWindow() const { return trace::CatchUpWindow(frameInterval_); }

  void Add(FrameTicker* ticker);
  void Remove(FrameTicker* ticker);

  // Runs the ticks due now. The frame timer calls it; tests may too.
  void RunFrame();

 private:
  FrameClock();
  FrameTicker* EarliestDue(int64_t now) const;

  Clock clock_;
  int64_t frameInterval_;
  QTimer frameTimer_;
  std::vector<FrameTicker*> tickers_;
};

// A timer's membership in the frame clock: its deadlines and its tick.
class FrameTicker {
 public:
  // `tick` runs the timer's handler once; false when the handler raised.
  explicit FrameTicker(std::function<bool()> tick) : tick_(std::move(tick)) {}
  ~FrameTicker() { Stop(); }
  FrameTicker(const FrameTicker&) = delete;
  FrameTicker& operator=(const FrameTicker&) = delete;

  void Start(int64_t intervalMicroseconds);
  void Stop();

  bool Waiting(int64_t now) const { return active_ && !running_ && deadlines_.Due(now); }
  int64_t NextDeadline() const { return deadlines_.NextDeadline(); }
  void DropTicksBefore(int64_t oldest) { deadlines_.DropTicksBefore(oldest); }
  // Runs the tick due next; false when its handler raised.
  bool RunDueTick();

 private:
  std::function<bool()> tick_;
  trace::TickSchedule deadlines_;
  bool active_ = false;
  bool running_ = false;
};

}  // namespace vcl
