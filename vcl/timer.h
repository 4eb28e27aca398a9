#pragma once

#include "vcl/component.h"
#include "vcl/events.h"

class QTimer;

namespace vcl {

// A periodic tick on the GUI thread. It ticks while Enabled, with a
// positive Interval and a handler bound.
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
  void Tick();
  void UpdateTimer();

  QTimer* timer_;
  TNotifyEvent onTimer_;
  int interval_ = 1000;
  bool enabled_ = true;
  bool inHandler_ = false;
};

}  // namespace vcl
