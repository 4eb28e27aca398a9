#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

#include "plot/plot_frame.h"
#include "sound/synthesizer.h"
#include "trace/spiral_trace.h"

namespace sound {

// The sound of a trace as a window draws it, in step with the picture: the
// window's thread tells it of OK and of every tick, and a sound thread
// takes samples from it at the sound card's pace, tick n sounding n ms
// after the trace started sounding. A tick told late sounds at once; while
// the next tick has not come, the point's sound holds. Or it plays a
// whole sound made beforehand (Replay). Safe between the two threads.
class TraceFollower {
 public:
  // The trace sounds from where its point stands now: at OK, or when the
  // sound is turned on during a trace.
  void Start(const plot::PlotFrame& frame, const trace::SpiralTrace& trace);
  // After each tick of the started trace.
  void Follow(const trace::SpiralTrace& trace);
  // No tick comes after the last one told: the sound ends with it.
  void Finish();
  // Plays these samples (stereo pairs) instead of a trace.
  void Replay(Synthesizer::Samples samples);
  // Silence from the next samples on: "Nové zadání", or the sound off.
  void Stop();

  // The sound thread: appends the next `count` sample pairs to `out`.
  // Returns false, appending nothing, once the sound has ended.
  bool Render(int64_t count, Synthesizer::Samples& out);

 private:
  bool RenderTrace(int64_t count, Synthesizer::Samples& out);

  std::mutex mutex_;
  std::optional<plot::PlotFrame> frame_;
  double coefficient_ = 0;
  std::optional<Synthesizer> synthesizer_;
  std::deque<PointSound> ticks_;  // told, not yet sounded
  int64_t ticksSounded_ = 0;
  int64_t samplesMade_ = 0;
  bool finished_ = false;
  bool fadedOut_ = true;
  Synthesizer::Samples replay_;
  size_t replayed_ = 0;
};

}  // namespace sound
