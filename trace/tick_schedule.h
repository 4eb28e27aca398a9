#pragma once

#include <cstdint>

namespace trace {

// The deadlines of a periodic timer, in microseconds of a steady clock:
// tick n falls due n intervals after the start, however late the ticks
// before it ran, so a run of 1 ms ticks takes as long as it should.
class TickSchedule {
 public:
  void Start(int64_t now, int64_t interval) {
    interval_ = interval < 1 ? 1 : interval;
    next_ = now + interval_;
  }

  int64_t NextDeadline() const { return next_; }
  bool Due(int64_t now) const { return next_ <= now; }
  void Advance() { next_ += interval_; }

  // Drops the missed ticks that fell due before `oldest`, as a platform
  // timer drops what it could not deliver; the ones after it stay due.
  void DropTicksBefore(int64_t oldest) {
    if (next_ >= oldest) return;
    next_ += (oldest - next_ + interval_ - 1) / interval_ * interval_;
  }

 private:
  int64_t interval_ = 1;
  int64_t next_ = 0;
};

// How far back a frame catches up after a stall: ticks due longer ago than
// two frames are dropped, so that a suspended machine or a slow display
// never brings a burst of thousands of ticks, while a frame that comes a
// little late loses none. The window's frame clock and the page's frame
// loop both keep to it.
inline int64_t CatchUpWindow(int64_t frameInterval) { return 2 * frameInterval; }

}  // namespace trace
