#pragma once

#include <cstdint>

namespace trace {

// The deadlines of a periodic timer, in microseconds of a steady clock:
// tick n falls due n intervals after the start, however late the ticks
// before it ran, so a run of 1 ms ticks takes as long as it should.
class TickSchedule {
 public:
  // A new run, at the speed chosen before and not paused.
  void Start(int64_t now, int64_t interval) {
    timerInterval_ = interval;
    interval_ = IntervalAtSpeed();
    started_ = true;
    paused_ = false;
    ticksLeftDue_ = 0;
    next_ = now + interval_;
  }

  int64_t NextDeadline() const { return ticksLeftDue_ > 0 ? dueSince_ : next_; }
  bool Due(int64_t now) const { return !paused_ && (ticksLeftDue_ > 0 || next_ <= now); }
  void Advance() {
    if (ticksLeftDue_ > 0) {
      --ticksLeftDue_;
      return;
    }
    next_ += interval_;
  }

  // Drops the missed ticks that fell due before `oldest`, as a platform
  // timer drops what it could not deliver; the ones after it stay due.
  // A paused run has missed nothing.
  void DropTicksBefore(int64_t oldest) {
    if (paused_) return;
    if (dueSince_ < oldest) ticksLeftDue_ = 0;
    if (next_ >= oldest) return;
    next_ += (oldest - next_ + interval_ - 1) / interval_ * interval_;
  }

  // No tick falls due until Resume; the time in between is as if it had
  // not passed, so the run goes on from the tick it stopped at, and the
  // ticks that would have come meanwhile never come as a burst.
  void Pause(int64_t now) {
    if (paused_) return;
    paused_ = true;
    pausedAt_ = now;
  }
  void Resume(int64_t now) {
    if (!paused_) return;
    paused_ = false;
    next_ += now - pausedAt_;
    dueSince_ += now - pausedAt_;
  }
  bool Paused() const { return paused_; }

  // The ticks come `factor` times as often as the timer's own interval
  // says, from now on (while paused, from the pause on). The ticks due by
  // then stay due, however the pace changes; the part of an interval that
  // has passed stays passed, and the rest of it is scaled to the new pace.
  // So the run goes on from where it stands, without a jump, and no more
  // ticks come due at once than either pace brings. Also before a run:
  // it starts at this speed.
  void SetSpeed(int64_t now, double factor) {
    const int64_t from = paused_ ? pausedAt_ : now;
    if (started_ && next_ <= from) {
      const int64_t due = (from - next_) / interval_ + 1;
      ticksLeftDue_ += due;
      next_ += due * interval_;
      dueSince_ = from;
    }
    speed_ = factor > 0 ? factor : 1.0;
    const int64_t before = interval_;
    interval_ = IntervalAtSpeed();
    next_ =
        from + static_cast<int64_t>(static_cast<double>(next_ - from) *
                                    static_cast<double>(interval_) / static_cast<double>(before));
  }
  double Speed() const { return speed_; }

 private:
  int64_t IntervalAtSpeed() const {
    const auto interval = static_cast<int64_t>(static_cast<double>(timerInterval_) / speed_ + 0.5);
    return interval < 1 ? 1 : interval;
  }

  int64_t timerInterval_ = 1;
  double speed_ = 1.0;
  int64_t interval_ = 1;
  int64_t next_ = 0;
  bool started_ = false;
  bool paused_ = false;
  int64_t pausedAt_ = 0;
  // Ticks that were due when the speed changed: they stay due, as of then.
  int64_t ticksLeftDue_ = 0;
  int64_t dueSince_ = 0;
};

// How far back a frame catches up after a stall: ticks due longer ago than
// two frames are dropped, so that a suspended machine or a slow display
// never brings a burst of thousands of ticks, while a frame that comes a
// little late loses none. The window's frame clock and the page's frame
// loop both keep to it.
inline int64_t CatchUpWindow(int64_t frameInterval) { return 2 * frameInterval; }

}  // namespace trace
