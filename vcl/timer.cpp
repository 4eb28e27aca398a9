#include "vcl/timer.h"

#include <QTimer>

#include "vcl/handler_call.h"
#include "vcl/qt/frame_clock.h"

namespace vcl {

TTimer::TTimer(TComponent* owner)
    : TComponent(owner),
      timer_(new QTimer),
      frameTicker_(std::make_unique<FrameTicker>([this] { return Tick(); })) {
  // A precise timer, so that 1 ms asks for ticks as often as the system
  // delivers them rather than being rounded to a coarse slot.
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_, &QTimer::timeout, [this] { Tick(); });
}

TTimer::~TTimer() { delete timer_; }

void TTimer::SetInterval(int milliseconds) {
  interval_ = milliseconds;
  UpdateTimer();
}

void TTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  onTimer_ = std::move(handler);
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  timer_->stop();
  frameTicker_->Stop();
  if (!enabled_ || interval_ <= 0 || !onTimer_) return;
  if (FasterThanTheScreen()) {
    frameTicker_->Start(int64_t{interval_} * 1000);
  } else {
    timer_->start(interval_);
  }
}

bool TTimer::FasterThanTheScreen() const {
  return int64_t{interval_} * 1000 < FrameClock::Instance().FrameInterval();
}

// Dialogs run a loop of their own that keeps delivering ticks. A handler
// that opened one, or whose exception opened the error box, is still
// running: calling it again from inside would stack a new box on every tick.
// So this timer skips its ticks until its handler has returned; other
// timers go on ticking behind the dialog. Qt's event dispatcher happens to
// hold back a timer whose event is still being handled as well; the flag
// keeps the rule whatever the dispatcher does.
bool TTimer::Tick() {
  if (inHandler_) return true;
  inHandler_ = true;
  const bool returned = CallHandler([this] { onTimer_(this); });
  inHandler_ = false;
  return returned;
}

}  // namespace vcl
