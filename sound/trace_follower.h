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
// takes samples from it at the sound card's pace, each tick sounding a
// millisecond after the one before. While the next tick has not been
// told, the point's sound holds, and the ticks after it sound that much
// later. Or it plays a whole sound made beforehand (Replay). Safe between
// the two threads.
class TraceFollower {
 public:
  // The trace sounds from where its point stands now: at OK, or when the
  // sound is turned on during a trace. The sound begins after
  // `leadSamples` of silence: a player that asks for samples well ahead of
  // its clock leads the sound by as much, so that the first ticks need not
  // be waited for.
  void Start(const plot::PlotFrame& frame, const trace::SpiralTrace& trace,
             int64_t leadSamples = 0);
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
  int64_t samplesMade_ = 0;
  int64_t nextDue_ = 0;  // the sample the next tick's glide ends on
  int64_t leadLeft_ = 0;
  bool finished_ = false;
  bool fadedOut_ = true;
  Synthesizer::Samples replay_;
  size_t replayed_ = 0;
};

}  // namespace sound
