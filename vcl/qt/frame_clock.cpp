#include "vcl/qt/frame_clock.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <chrono>

namespace vcl {
namespace {

int64_t SteadyMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// One frame of the primary screen; 60 Hz where the screen does not say.
int64_t ScreenFrameInterval() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double rate = screen != nullptr ? screen->refreshRate() : 0;
  return static_cast<int64_t>(1e6 / (rate >= 1 ? rate : 60.0));
}

}  // namespace

FrameClock& FrameClock::Instance() {
  static FrameClock* clock = new FrameClock;  // lives as long as the toolkit may call it
  return *clock;
}

FrameClock::FrameClock() : clock_(SteadyMicroseconds), frameInterval_(ScreenFrameInterval()) {
  frameTimer_.setTimerType(Qt::PreciseTimer);
  frameTimer_.setInterval(static_cast<int>(frameInterval_ / 1000));
  // Queued: Qt holds a timer back while its own signal is being handled,
  // and a frame whose handler opened a dialog must not stop the frames
  // that the dialog's loop runs for the other timers.
  connect(&frameTimer_, &QTimer::timeout, this, &FrameClock::RunFrame, Qt::QueuedConnection);
}

void FrameClock::SetClock(Clock clock) { clock_ = clock ? std::move(clock) : SteadyMicroseconds; }

// The frame timer runs only while a fast timer does, so an idle program
// does not wake for frames.
void FrameClock::Add(FrameTicker* ticker) {
  if (std::find(tickers_.begin(), tickers_.end(), ticker) == tickers_.end()) {
    tickers_.push_back(ticker);
  }
  if (!frameTimer_.isActive()) frameTimer_.start();
}

void FrameClock::Remove(FrameTicker* ticker) {
  std::erase(tickers_, ticker);
  if (tickers_.empty()) frameTimer_.stop();
}

// A batch ends early when a handler raised, or when it held the loop past
// the frame (it opened a dialog, or it is slow): what is still due then
// runs at the next frame, after the events that waited meanwhile.
void FrameClock::RunFrame() {
  const int64_t frameStart = clock_();
  for (FrameTicker* ticker : tickers_) ticker->DropTicksBefore(frameStart - CatchUpWindow());
  while (FrameTicker* ticker = EarliestDue(frameStart)) {
    if (!ticker->RunDueTick()) break;
    if (clock_() - frameStart > frameInterval_) break;
  }
}

FrameTicker* FrameClock::EarliestDue(int64_t now) const {
  FrameTicker* earliest = nullptr;
  for (FrameTicker* ticker : tickers_) {
    if (ticker->Waiting(now) &&
        (earliest == nullptr || ticker->NextDeadline() < earliest->NextDeadline())) {
      earliest = ticker;
    }
  }
  return earliest;
}

void FrameTicker::Start(int64_t intervalMicroseconds) {
  FrameClock& clock = FrameClock::Instance();
  deadlines_.Start(clock.Now(), intervalMicroseconds);
  active_ = true;
  clock.Add(this);
}

void FrameTicker::Stop() {
  if (!active_) return;
  active_ = false;
  FrameClock::Instance().Remove(this);
}

// A handler inside a dialog of its own is not called again from the
// dialog's loop; its timer waits until it has returned.
bool FrameTicker::RunDueTick() {
  deadlines_.Advance();
  running_ = true;
  const bool returned = tick_();
  running_ = false;
  return returned;
}

}  // namespace vcl
