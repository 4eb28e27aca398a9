#pragma once

#include <memory>

#include "vcl/component.h"
#include "vcl/events.h"

class QTimer;

namespace vcl {

class FrameTicker;

// A periodic tick on the GUI thread. It ticks while Enabled, with a
// positive Interval and a handler bound. Tick n of a run falls due n
// intervals after the timer started. A timer faster than the screen gets
// its due ticks once per display frame, all of them, in order.
class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  int Interval() const { return interval_; }
  void SetInterval(int milliseconds);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  void SetOnTimer(TNotifyEvent handler);
  void SetDefaultEvent(TNotifyEvent handler) override { SetOnTimer(std::move(handler)); }

 private:
  bool Tick();
  void UpdateTimer();
  bool FasterThanTheScreen() const;

  QTimer* timer_;
  std::unique_ptr<FrameTicker> frameTicker_;
  TNotifyEvent onTimer_;
  int interval_ = 1000;
  bool enabled_ = true;
  bool inHandler_ = false;
};

}  // namespace vcl
